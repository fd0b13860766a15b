/*
 * Supplies the type information of the abstract ad source.
 */
#include "toolkit/Ads/IAdsProvider.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Ads {

RF_OBJECT_IMPL(IAdsProvider)

} // namespace Toolkit::Ads
