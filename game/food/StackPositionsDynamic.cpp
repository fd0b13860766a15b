#include "game/food/StackPositionsDynamic.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(StackPositionsDynamic)

void StackPositionsDynamic::UpdateStackMovement(std::span<engine::SceneNode* const> platforms,
                                                engine::Vec3 platformsOffset) {
    const engine::Vec3 base = Node().Position();
    const int count = static_cast<int>(platforms.size());
    const engine::Vec3 straightTop = base + platformsOffset * static_cast<float>(count - 1);
    MoveSwayPoint(straightTop, count);

    // f goes up to (n - 1) / n, so the top item stops one step short of the sway point.
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(count);
        const engine::Vec3 straight = engine::Vec3::Lerp(base, straightTop, f);
        engine::Vec3 position = straight;
        if (i >= stackCurveStartIdx) {
            const engine::Vec3 leaning = engine::Vec3::Lerp(base, currentTop, f);
            const float w = stackCurve.Evaluate(static_cast<float>(i - stackCurveStartIdx) /
                                                static_cast<float>(count - stackCurveStartIdx));
            position = straight + (leaning - straight) * w;
        }
        platforms[static_cast<std::size_t>(i)]->SetPosition(position);
    }
}

// Semi-implicit spring step, kept horizontal, then held within the lag a stack of this height may have:
// an empty stack allows none and snaps the sway point onto the straight top.
void StackPositionsDynamic::MoveSwayPoint(engine::Vec3 straightTop, int count) {
    const float dt = engine::Time::Delta();
    const engine::Vec3 acceleration =
        (straightTop - currentTop) * stackTopSpringForce + stackTopVelocity * stackTopDampForce;
    stackTopVelocity += acceleration * dt;
    const engine::Vec3 moved = currentTop + stackTopVelocity * dt;
    currentTop = {moved.x, straightTop.y, moved.z};

    const float maxLag = stackTopMaxDeltaPerIdx * static_cast<float>(count);
    const engine::Vec3 lag = straightTop - currentTop;
    if (lag.Magnitude() > maxLag) currentTop = straightTop - lag.Normalized() * maxLag;
}
