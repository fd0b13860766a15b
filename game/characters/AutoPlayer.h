#pragma once

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/nav/NavMesh.h"

class Character;
class CoreController;

// A simple scripted player for the player's team. Every frame it picks a target (the nearest free
// good burger, or its own drop zone once its stack is worth delivering), keeps clear of runners that
// carry more, and steers with one finger through the same touch source a real finger would use.
// Call Update once per frame, before the frame reads its input.
class AutoPlayer {
public:
    AutoPlayer(CoreController& core, engine::ScriptedTouchSource& touches);

    void Update();

    // Landed items (net of bad food) that make a stack worth delivering.
    int deliverAt = 6;

private:
    // The player's runner while it obeys input; none otherwise.
    Character* Runner() const;
    engine::Vec3 ChooseTarget(const Character& me) const;
    bool WorthDelivering(const Character& me) const;
    bool RivalNearlyFull() const;
    bool NearestFreeFood(const Character& me, engine::Vec3& found) const;
    engine::Vec3 NearestSpawner(engine::Vec3 from) const;
    bool Threatens(const Character& other, const Character& me) const;
    // The flat direction to go: along the planned path, bent away from bigger stacks.
    engine::Vec3 Heading(const Character& me, engine::Vec3 target);
    engine::Vec3 NextCorner(engine::Vec3 from, engine::Vec3 target);
    engine::Vec3 AwayFromThreats(const Character& me) const;
    void Steer(engine::Vec3 heading);
    void Lift();

    CoreController& core_;
    engine::ScriptedTouchSource& touches_;
    engine::NavMeshPath path_; // reused, so planning does not allocate once it has grown
    engine::Vec3 plannedTarget_;
    float plannedAt_ = -1;
    bool touching_ = false;     // a touch is down, or queued to go down
    engine::Vec2 fingerOffset_; // from the touch-down point, pixels
};
