#include "toolkit/ToolkitTypes.h"

#include "platform/PlatformTypes.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/Pooling/TemplateSpawner.h"

namespace Toolkit {

void RegisterToolkitTypes() {
    engine::RegisterPlatformTypes();
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<Toolkit::Pooling::PoolsManager>();
    r.Register<Toolkit::Pooling::PooledObject>();
    r.Register<Toolkit::Pooling::TemplateSpawner>();
}

} // namespace Toolkit
