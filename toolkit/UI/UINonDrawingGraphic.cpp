/*
 * Supplies the engine type definition of a graphic that adds no fields.
 */
#include "toolkit/UI/UINonDrawingGraphic.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UINonDrawingGraphic)

} // namespace Toolkit::UI
