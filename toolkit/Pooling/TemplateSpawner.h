#pragma once

#include "platform/scene/SceneObject.h"
#include "toolkit/Pooling/GenericTemplateSpawner.h"

namespace Toolkit::Pooling {

// The spawner of any template, known by its root scene object.
class TemplateSpawner final : public GenericTemplateSpawner<engine::SceneObject> {
    RF_OBJECT(TemplateSpawner)
};

} // namespace Toolkit::Pooling
