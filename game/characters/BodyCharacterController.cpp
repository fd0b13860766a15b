#include "game/characters/BodyCharacterController.h"

#include "platform/core/Quat.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(BodyCharacterController)

void BodyCharacterController::SetActive(bool active) {
    SetEnabled(active);
    if (!body.alive()) return;
    if (active) {
        body->isKinematic = false;
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
        return;
    }
    // Speculative first: a kinematic body cannot keep the continuous-dynamic mode.
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    body->isKinematic = true;
    requestVelocity = engine::Vec3::Zero();
    body->SetVelocity(engine::Vec3::Zero());
}

void BodyCharacterController::FixedUpdate() {
    if (!body.alive()) return;
    if (requestVelocity == engine::Vec3::Zero()) {
        body->SetVelocity(engine::Vec3::Zero());
        return;
    }
    // The step starts at the requested velocity, vertical part included; gravity and contacts still act.
    body->AddForce(requestVelocity - body->Velocity(), engine::ForceMode::VelocityChange);
    // The change shows only after the step: the runner faces along the velocity it had.
    FaceAlong(body->Velocity());
}

// Yaw only, so that a runner going up or down a slope stays upright.
void BodyCharacterController::FaceAlong(engine::Vec3 velocity) {
    engine::Quat look = engine::Quat::LookRotation(velocity, Node().Up());
    look.x = 0;
    look.z = 0;
    body->Node().SetRotation(engine::Quat::Normalize(look));
}
