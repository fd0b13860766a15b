#include "game/food/MoveToPosition.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

#include <utility>

RF_OBJECT_IMPL(MoveToPosition)

void MoveToPosition::StartMove(engine::Vec3 newOrigin, engine::Vec3 newDestination, float newDuration,
                               std::function<void()> newOnReach) {
    origin = newOrigin;
    destination = newDestination;
    startTime = engine::Time::Now();
    duration = newDuration;
    SetEnabled(true);
    onReach = std::move(newOnReach);
    followDestination.Reset();
}

void MoveToPosition::Update() {
    if (followDestination.alive()) destination = followDestination->Node().Position();
    const float t = (engine::Time::Now() - startTime) / duration;
    // Written so that a zero duration (0 / 0) arrives at once too.
    if (!(t < 1.0f)) {
        Node().SetPosition(destination);
        SetEnabled(false);
        // Taken out first: the callback may start the next flight and set a new onReach.
        const std::function<void()> reached = std::exchange(onReach, nullptr);
        if (reached) reached();
        return;
    }
    const engine::Vec3 p = engine::Vec3::LerpUnclamped(origin, destination, t);
    Node().SetPosition({p.x, p.y + curveOffsetY.Evaluate(t) * multiplierY, p.z});
}
