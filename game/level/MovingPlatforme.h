#pragma once

#include "platform/core/AnimationCurve.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Moves a piece of a section back and forth between two points and/or spins it about the vertical
// axis, every physics step. A body is moved kinematically so that it carries and pushes what
// touches it; without one the node is placed directly.
class MovingPlatforme : public engine::Component {
    RF_OBJECT(MovingPlatforme)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("moveDelta", moveDelta);
        v("moveCurve", moveCurve);
        v("moveDuration", moveDuration);
        v("rotationSpeed", rotationSpeed);
        v("autoFindBody", autoFindBody);
        v("local", local);
        v("delay", delay);
        v("p1", p1);
        v("P2", P2);
        v("startTime", startTime);
        v("bodyToMove", bodyToMove);
    }

    // Starts the motion from where the platform stands now; later calls do nothing.
    void Activate();
    // From the space of this node's parent to world space.
    engine::Vec3 GetGlobalPosition(engine::Vec3 p) const;
    bool Started() const { return started_; }

    void Start() override { Activate(); }
    void FixedUpdate() override;

    engine::Vec3 moveDelta;                      // start to far point, in the space chosen by local
    engine::AnimationCurve moveCurve;            // normalised time of a leg to the factor between the points
    float moveDuration = 0;                      // s per leg; 0 or less: no translation
    float rotationSpeed = 0;                     // degrees/s about the vertical axis
    bool autoFindBody = true;                    // take the body of this object or of an active descendant
    bool local = false;                          // positions and rotations in the parent's space
    float delay = 0;                             // s the motion has already run when it starts
    engine::Vec3 p1;                             // by Activate: start point
    engine::Vec3 P2;                             // by Activate: far point
    float startTime = 0;                         // s, by Activate
    engine::Ref<engine::PhysicsBody> bodyToMove; // none: this node is moved

private:
    void Translate();
    void Spin();

    bool started_ = false;
};
