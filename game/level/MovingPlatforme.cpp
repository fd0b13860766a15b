/*
 * Derives the platform's position from elapsed time and its rotation from small increments.
 * Activate fixes the two end points and the start time once, and after that FixedUpdate runs
 * Translate and Spin, each under its own setting. The position is computed afresh from the clock,
 * while each turn builds on the current rotation.
 */
#include "game/level/MovingPlatforme.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(MovingPlatforme)

void MovingPlatforme::Activate() {
    if (started_) return;
    started_ = true;
    if (autoFindBody) {
        bodyToMove = GetComponent<engine::PhysicsBody>();
        if (!bodyToMove.IsSet()) bodyToMove = GetComponentInChildren<engine::PhysicsBody>();
    }
    // Setting the start back by delay enters the motion partway: with delay 1 and moveDuration 4,
    // t is about 0.25 at once.
    startTime = engine::Time::Now() - delay;
    const engine::SceneNode& reference = bodyToMove.alive() ? bodyToMove->Node() : Node();
    p1 = local ? reference.LocalPosition() : reference.Position();
    P2 = p1 + moveDelta;
}

engine::Vec3 MovingPlatforme::GetGlobalPosition(engine::Vec3 p) const {
    const engine::SceneNode* parent = Node().Parent();
    return parent ? parent->TransformPoint(p) : p;
}

void MovingPlatforme::FixedUpdate() {
    if (!started_) return;
    // This test also keeps Translate from dividing by zero.
    if (moveDuration > 0) Translate();
    if (rotationSpeed != 0) Spin();
}

void MovingPlatforme::Translate() {
    // PingPong makes the legs alternate: with moveDuration 2, 3 s elapsed folds to 1, so t is 0.5
    // on the way back.
    const float t = engine::Mathf::PingPong(engine::Time::Now() - startTime, moveDuration) / moveDuration;
    // Clamped: a curve that leaves [0, 1] must not carry the platform past its two points.
    const engine::Vec3 p = engine::Vec3::Lerp(p1, P2, moveCurve.Evaluate(t));
    if (bodyToMove.alive())
        bodyToMove->MovePosition(local ? GetGlobalPosition(p) : p);
    else if (local)
        Node().SetLocalPosition(p);
    else
        Node().SetPosition(p);
}

void MovingPlatforme::Spin() {
    const engine::Quat step =
        engine::Quat::AngleAxis(rotationSpeed * engine::Time::FixedDelta(), engine::Vec3::Up());
    if (bodyToMove.alive())
        bodyToMove->MoveRotation(bodyToMove->Rotation() * step);
    else if (local)
        Node().SetLocalRotation(Node().LocalRotation() * step);
    else
        Node().SetRotation(Node().Rotation() * step);
}
