/*
 * Checks the layout of a carried stack that sways behind its runner. UpdateStackMovement takes the
 * item nodes and the offset between them, moves a sway point towards the top of the straight
 * column by a damped spring, limits its lag, and bends the items towards it by a curve. The sway
 * point and its velocity persist between calls, so tests set them first to start from a known
 * state. Expected positions are worked out by hand from the base's world position.
 */
#include "game/food/StackPositionsDynamic.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec3;

namespace {

constexpr Vec3 kOffset{0, 0.7f, 0};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A runner whose stack base is a child node, with items to lay out. One frame has run, so the
// frame's delta time is 1/60 s.
class StackLayout : public ::testing::Test {
protected:
    StackLayout() {
        // The runner stands at (2, 0, 3) and the base 1 above it, which puts the base at kBase.
        // Moving the runner therefore moves the base by the same amount.
        runner.Node().SetPosition(kBase - Vec3(0, 1, 0));
        base.Node().SetLocalPosition({0, 1, 0});
        stack = base.AddComponent<StackPositionsDynamic>();
        // A curve of constant 1 bends items by their full share, so a test that needs less sets
        // its own curve.
        stack->stackCurve = engine::AnimationCurve::Constant(0, 1, 1);
        world.Frame();
    }

    std::vector<engine::SceneNode*> Items(int count) {
        std::vector<engine::SceneNode*> nodes;
        for (int i = 0; i < count; ++i)
            nodes.push_back(&world.Create("Item" + std::to_string(i)).Node());
        return nodes;
    }

    static constexpr Vec3 kBase{2, 1, 3};
    test::TestWorld world;
    engine::SceneObject& runner = world.Create("Runner");
    engine::SceneObject& base = world.Create("StackBase", &runner.Node());
    engine::Ref<StackPositionsDynamic> stack;
};

TEST_F(StackLayout, AStraightColumnSpacesItsItemsByTheOffsetTimesOneLessThanTheCountOverTheCount) {
    // No lag allowed: the sway point stays on the straight top.
    stack->stackTopSpringForce = 50;
    // The permitted lag is this value times the item count, so zero pins the sway point to the
    // straight top despite the strong spring.
    stack->stackTopMaxDeltaPerIdx = 0;
    const struct {
        int count;
        float spacing;
    } cases[] = {{1, 0}, {2, 0.35f}, {10, 0.63f}}; // the top one of ten at 5.67
    for (const auto& c : cases) {
        const std::vector<engine::SceneNode*> items = Items(c.count);
        stack->UpdateStackMovement(items, kOffset);
        // Item i sits at i / count of the way to a top that is (count - 1) offsets up. For two
        // items the top is 0.7 high, and item 1 is halfway, at 0.35.
        for (int i = 0; i < c.count; ++i)
            ExpectNear(items[i]->Position(), kBase + Vec3(0, c.spacing * i, 0),
                       "item " + std::to_string(i) + " of " + std::to_string(c.count));
    }
}

TEST_F(StackLayout, ItemsBelowTheCurveStartStandStraightAndTheOthersBendByTheCurve) {
    stack->stackCurveStartIdx = 3;
    stack->stackTopMaxDeltaPerIdx = 10;
    stack->stackCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 1); // 0.2 at 0, 0.6 at 0.5
    stack->currentTop = kBase + Vec3(1, 0, 0);                         // leaning 1 unit to the right
    const std::vector<engine::SceneNode*> items = Items(5);
    stack->UpdateStackMovement(items, kOffset);

    ExpectNear(stack->currentTop, kBase + Vec3(1, 2.8f, 0), "the sway point takes the straight top's height");
    // Item i at f = i / 5 of the way up; the leaning position is f units to the right.
    const float lean[] = {0, 0, 0, 0.6f * 0.2f, 0.8f * 0.6f};
    for (int i = 0; i < 5; ++i)
        ExpectNear(items[i]->Position(), kBase + Vec3(lean[i], 0.7f * i * 4 / 5, 0),
                   "item " + std::to_string(i));
}

TEST_F(StackLayout, TheSwayPointFollowsADampedSpringStepOfTheFramesDeltaTime) {
    stack->stackTopSpringForce = 10;
    // Negative because the term is added to the acceleration: multiplied by the velocity, it works
    // against the motion.
    stack->stackTopDampForce = -2;
    // Wide enough that the lag limit does not cut in and hide the result of the spring step.
    stack->stackTopMaxDeltaPerIdx = 10;
    stack->currentTop = kBase;
    stack->stackTopVelocity = {0.5f, 0, 0};
    runner.Node().SetPosition(runner.Node().Position() + Vec3(1, 0, 0));
    // With a single item the straight top is the base itself, so after the runner's move the
    // spring is stretched by exactly 1.
    stack->UpdateStackMovement(Items(1), kOffset);

    // a = 10 × 1 - 2 × 0.5 = 9; v = 0.5 + 9 / 60; the new velocity moves the point.
    const float velocity = 0.5f + 9.0f / 60.0f;
    ExpectNear(stack->stackTopVelocity, {velocity, 0, 0}, "velocity");
    ExpectNear(stack->currentTop, kBase + Vec3(velocity / 60.0f, 0, 0), "sway point");
}

TEST_F(StackLayout, ARunnerMovedSidewaysLeavesTheSwayPointAtMostTheLagOfItsStackBehind) {
    stack->stackTopSpringForce = 10;
    stack->stackTopDampForce = -1;
    stack->stackTopMaxDeltaPerIdx = 0.1f;
    const std::vector<engine::SceneNode*> items = Items(4);
    stack->currentTop = kBase + Vec3(0, 2.1f, 0); // settled upright

    runner.Node().SetPosition(runner.Node().Position() + Vec3(1, 0, 0));
    // One spring step covers about 10 / 3600 of a unit, which leaves a lag near 1. The limit of 4
    // × 0.1 = 0.4 then pulls the point closer.
    stack->UpdateStackMovement(items, kOffset);
    const Vec3 straightTop = kBase + Vec3(1, 2.1f, 0);
    EXPECT_NEAR(Vec3::Distance(stack->currentTop, straightTop), 0.4f, 1e-4f);
    EXPECT_LT(stack->currentTop.x, straightTop.x) << "it lags behind, to the left";
}

TEST_F(StackLayout, AnEmptyStackPutsTheSwayPointOneOffsetBelowTheBaseAndKeepsItsVelocity) {
    stack->stackTopMaxDeltaPerIdx = 0.5f;
    stack->currentTop = kBase + Vec3(3, 0, 0);
    stack->stackTopVelocity = {2, 0, 0};
    for (int frame = 0; frame < 2; ++frame) {
        // With no items the top is (0 - 1) offsets up, which is one below the base, and the
        // permitted lag is 0. The point therefore lands there at once from 3 units away.
        stack->UpdateStackMovement({}, kOffset);
        ExpectNear(stack->currentTop, kBase - kOffset, "frame " + std::to_string(frame));
    }
    ExpectNear(stack->stackTopVelocity, {2, 0, 0}, "velocity");

    // A new stack starts upright.
    const std::vector<engine::SceneNode*> items = Items(2);
    stack->UpdateStackMovement(items, kOffset);
    // The velocity of 2 was kept, so the new stack may drift by up to 2 / 60 in its first step,
    // plus rounding.
    EXPECT_LT(Vec3::Distance(stack->currentTop, kBase + kOffset), 2.0f / 60.0f + 1e-4f);
}

TEST_F(StackLayout, LayingOutSetsPositionsOnly) {
    const std::vector<engine::SceneNode*> items = Items(2);
    const engine::Quat turn = engine::Quat::Euler(0, 90, 0);
    items[1]->SetRotation(turn);
    stack->UpdateStackMovement(items, kOffset);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_FLOAT_EQ(engine::Quat::Dot(items[1]->Rotation(), turn), 1.0f);
}

} // namespace
