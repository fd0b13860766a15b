/*
 * Supplies the engine type definition of a touch-catching graphic without own fields.
 */
#include "toolkit/UI/UITouchable.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UITouchable)

} // namespace Toolkit::UI
