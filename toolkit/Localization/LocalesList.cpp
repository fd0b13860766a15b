/*
 * Holds the RF_OBJECT_IMPL part of LocalesList; the rest is in its header.
 */
#include "toolkit/Localization/LocalesList.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Localization {

RF_OBJECT_IMPL(LocalesList)

} // namespace Toolkit::Localization
