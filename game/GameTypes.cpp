#include "game/GameTypes.h"

#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/MetaDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/food/MoveToPosition.h"
#include "game/food/StackPositionsDynamic.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/ToolkitTypes.h"

void RegisterGameTypes() {
    Toolkit::RegisterToolkitTypes();
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<CoreDef>();
    r.Register<ProgressionDef>();
    r.Register<MetaDef>();
    r.Register<CoreDefProvider>();
    r.Register<StackPositionsDynamic>();
    r.Register<MoveToPosition>();
}
