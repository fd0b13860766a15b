/*
 * Holds only the type's RF_OBJECT_IMPL line, as the class has no methods to define here.
 */
#include "toolkit/UI/UIInputBlocker.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIInputBlocker)

} // namespace Toolkit::UI
