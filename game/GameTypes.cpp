#include "game/GameTypes.h"

#include "platform/scene/TypeInfo.h"
#include "toolkit/ToolkitTypes.h"

void RegisterGameTypes() {
    Toolkit::RegisterToolkitTypes();
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
}
