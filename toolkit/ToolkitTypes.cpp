#include "toolkit/ToolkitTypes.h"

#include "platform/PlatformTypes.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit {

void RegisterToolkitTypes() {
    engine::RegisterPlatformTypes();
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
}

} // namespace Toolkit
