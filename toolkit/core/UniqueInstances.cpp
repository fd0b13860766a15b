/*
 * Looks up a scene's slots and hands out slot indices shared by all scenes.
 */
#include "toolkit/core/UniqueInstances.h"

namespace Toolkit {

UniqueInstances& UniqueInstances::Of(engine::Scene& scene) {
    return scene.SystemOf<UniqueInstances>();
}

std::size_t UniqueInstances::NextIndex() {
    static std::size_t next = 0;
    return next++;
}

} // namespace Toolkit
