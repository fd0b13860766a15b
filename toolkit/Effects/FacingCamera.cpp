/*
 * Copies the main camera's rotation onto the node at each update; without a live camera the last
 * rotation stays.
 */
#include "toolkit/Effects/FacingCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(FacingCamera)

void FacingCamera::Update() {
    if (const engine::Ref<engine::Camera> camera = engine::Camera::Main(); camera.alive())
        Node().SetRotation(camera->Node().Rotation());
}

} // namespace Toolkit
