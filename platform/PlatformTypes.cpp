#include "platform/PlatformTypes.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

void RegisterPlatformTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<SceneObject>();
}

} // namespace engine
