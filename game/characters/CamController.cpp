#include "game/characters/CamController.h"

#include "game/characters/Player.h"
#include "game/food/ItemsCharacter.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(CamController)

// The authored offset gives both the direction and the distance of an empty stack.
void CamController::Awake() {
    if (!cam.alive()) return;
    const engine::Vec3 offset = cam->Node().LocalPosition();
    initCamDir = offset.Normalized();
    camDistMin = offset.Magnitude();
}

void CamController::Setup(engine::Ref<Player> followPlayer) {
    player = followPlayer;
    followTarget = player->character->mover;
    Node().SetPosition(followTarget->Node().Position());
    isDistOverriden = false;
}

void CamController::SetFollowTarget(engine::Ref<engine::SceneObject> follow, float distance) {
    isDistOverriden = true;
    followTarget = follow;
    overrideDist = distance;
}

void CamController::UpdateDist(float dist) {
    if (!cam.alive()) return;
    engine::SceneNode& camNode = cam->Node();
    camNode.SetLocalPosition(engine::Vec3::SmoothDamp(camNode.LocalPosition(), initCamDir * dist,
                                                      zoomVelocity, smoothTime, engine::Mathf::Infinity,
                                                      engine::Time::Delta()));
}

// After every other per-frame move, so that the rig sees where the runner ended this frame.
void CamController::LateUpdate() {
    if (!followTarget.alive()) return;
    UpdateDist(isDistOverriden ? overrideDist : StackDist());
    Node().SetPosition(engine::Vec3::SmoothDamp(Node().Position(), followTarget->Node().Position(),
                                                posVelocity, smoothTime, engine::Mathf::Infinity,
                                                engine::Time::Delta()));
}

// Only landed items count. A lower count is followed at once, a higher one through camDistStep, whose
// float quotient gives the count again.
float CamController::StackDist() {
    if (player.alive() && player->character.alive() && player->character->itemsCharacter.alive()) {
        const float n = static_cast<float>(player->character->itemsCharacter->NbrItems());
        currentPfCount = currentPfCount >= n || camDistStep == 0 ? n : camDistStep * (n / camDistStep);
    }
    return engine::Mathf::Clamp(camDistMin + currentPfCount * camPoleSizeAddDist, camDistMin, camDistMax);
}
