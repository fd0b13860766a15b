#pragma once

#include <span>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

// Lays out a runner's stack as a column that sways behind the runner's movement. The column's
// base is this component's node; its top is a sway point pulled by a damped spring towards where
// the top of a straight column would be, and the items bend towards it along stackCurve.
class StackPositionsDynamic : public engine::Component {
    RF_OBJECT(StackPositionsDynamic)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("stackTopSpringForce", stackTopSpringForce);
        v("stackTopDampForce", stackTopDampForce);
        v("stackCurveStartIdx", stackCurveStartIdx);
        v("stackTopMaxDeltaPerIdx", stackTopMaxDeltaPerIdx);
        v("stackCurve", stackCurve);
    }

    // Places the nodes (bottom first) for this frame; platformsOffset is the straight offset from
    // one item to the next. Called every frame, also with no node, so that a new stack starts
    // upright. Only world positions are set.
    void UpdateStackMovement(std::span<engine::SceneNode* const> platforms, engine::Vec3 platformsOffset);

    float stackTopSpringForce = 0;     // stiffness pulling the sway point towards the straight top
    float stackTopDampForce = 0;       // factor of the sway velocity in its acceleration; < 0 damps
    int stackCurveStartIdx = 0;        // items below this index stand straight
    float stackTopMaxDeltaPerIdx = 0;  // world units the sway point may lag, per item in the stack
    engine::AnimationCurve stackCurve; // bend weight from stackCurveStartIdx (0) towards the top (1)

    engine::Vec3 stackTopVelocity; // of the sway point
    engine::Vec3 currentTop;       // the sway point, world position; always at the straight top's height

private:
    void MoveSwayPoint(engine::Vec3 straightTop, int count);
};
