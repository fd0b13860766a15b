#pragma once

#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Drives a runner's body at the velocity its controller (player or AI) asks for, every physics step,
// and turns it to face where it goes. Disabled (with the body kinematic) while the runner is frozen or
// stunned: other components read IsActiveAndEnabled() to know whether the runner may act.
class BodyCharacterController : public engine::Component {
    RF_OBJECT(BodyCharacterController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("body", body);
    }

    // Driven: enabled, dynamic, continuous-dynamic detection. Frozen: disabled, kinematic, speculative
    // detection, no requested velocity and no velocity.
    void SetActive(bool active);
    void SetVelocity(engine::Vec3 moveVelocity) { requestVelocity = moveVelocity; }

    void FixedUpdate() override;

    engine::Ref<engine::PhysicsBody> body;

    engine::Vec3 requestVelocity; // units/s; zero stands the runner still, falling speed included

private:
    void FaceAlong(engine::Vec3 velocity);
};
