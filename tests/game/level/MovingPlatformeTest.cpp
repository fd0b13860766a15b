/*
 * Checks how MovingPlatforme carries an object to and fro and spins it, sampled at chosen times of
 * the motion. The fixture's tests run once with a plain node and once with a kinematic body, and
 * expect the same movement from both. They set the fields they need before the first frame, step
 * the world with RunTo, and compare the node with values worked out from curve, duration and
 * offset. Two further tests build their own world, for a body lower in the hierarchy and for a
 * crate riding on a deck.
 */
#include "game/level/MovingPlatforme.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using engine::AnimationCurve;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr Vec3 kStart{1, 0.5f, 2};
constexpr Vec3 kDelta{4, 0, 0};

enum class Mover { Node, Body };

// GoogleTest appends this to the test name, where letters, digits and underscores are allowed.
std::string MoverName(const ::testing::TestParamInfo<Mover>& info) {
    return info.param == Mover::Node ? "Node" : "KinematicBody";
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Platforms that go 4 to the right in 2 s and back, moved as nodes or through their bodies. Each
// frame runs exactly one physics step; the first step is at 0 s of the motion.
class MovingPlatform : public ::testing::TestWithParam<Mover> {
protected:
    // The platform does not start until its first frame, so a test can still change its fields,
    // rotation or parent after this call.
    engine::Ref<MovingPlatforme> AddPlatform(const std::string& name, Vec3 start) {
        engine::SceneObject& object = world.Create(name);
        object.Node().SetPosition(start);
        if (GetParam() == Mover::Body) {
            object.AddComponent<engine::PhysicsBody>()->isKinematic = true;
            object.AddComponent<engine::BoxCollider>();
        }
        const engine::Ref<MovingPlatforme> platformer = object.AddComponent<MovingPlatforme>();
        platformer->moveDelta = kDelta;
        platformer->moveCurve = AnimationCurve::Linear(0, 0, 1, 1);
        platformer->moveDuration = 2;
        return platformer;
    }

    // Runs steps until the one at `seconds` of the motion has been taken.
    void RunTo(float seconds) {
        // With a step of 0.02 s, 0.5 s is step 25, and since the step at 0 s counts too, 26 frames
        // have run by then. Rounding keeps a quotient just under a whole number from losing a
        // step. steps_ carries over between calls, so times must not go down: an earlier time runs
        // nothing.
        const long last = std::lround(seconds / engine::Time::kFixedDelta);
        while (steps_ <= last) {
            world.Frame(engine::Time::kFixedDelta);
            ++steps_;
        }
    }

    test::TestWorld world;
    // Members are initialised in the order of declaration: this one needs the world, and the two
    // below need this one.
    engine::Ref<MovingPlatforme> mover = AddPlatform("Platform", kStart);
    engine::SceneObject& platform = mover->GetSceneObject();
    engine::Ref<engine::PhysicsBody> body = platform.GetComponent<engine::PhysicsBody>();

private:
    long steps_ = 0;
};

TEST_P(MovingPlatform, GoesBackAndForthAlongItsCurveWithoutPassingEitherPoint) {
    const struct {
        const char* what;
        float delay;
        AnimationCurve curve;
        std::vector<std::pair<float, float>> offsets; // seconds, distance from the start point
    } cases[] = {
        {"linear",
         0,
         AnimationCurve::Linear(0, 0, 1, 1),
         {{0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {3, 2}, {4, 0}}},
        {"a second ahead", 1, AnimationCurve::Linear(0, 0, 1, 1), {{0, 2}, {1, 4}, {3, 0}}},
        {"a curve from -1 to 2",
         0,
         AnimationCurve::Linear(0, -1, 1, 2),
         {{0, 0}, {0.5f, 0}, {1, 2}, {1.5f, 4}, {2, 4}, {3.5f, 0}}},
    };
    // All start on the same step, side by side; the checks are then taken in time order.
    struct Check {
        float seconds;
        // Index into both platforms and cases, which are filled and read in the same order.
        std::size_t platform;
        Vec3 expected;
    };
    std::vector<Check> checks;
    std::vector<engine::Ref<MovingPlatforme>> platforms;
    for (const auto& c : cases) {
        // Rows 10 apart in z keep these platforms clear of one another and of the fixture's own.
        const Vec3 start = kStart + Vec3{0, 0, 10.0f * static_cast<float>(platforms.size() + 1)};
        const engine::Ref<MovingPlatforme> p = platforms.emplace_back(AddPlatform(c.what, start));
        p->delay = c.delay;
        p->moveCurve = c.curve;
        for (const auto& [seconds, offset] : c.offsets)
            checks.push_back({seconds, platforms.size() - 1, start + Vec3{offset, 0, 0}});
    }
    // RunTo can't go back, so the checks of the three cases have to be merged by time.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const Check& a, const Check& b) { return a.seconds < b.seconds; });
    for (const Check& check : checks) {
        RunTo(check.seconds);
        ExpectNear(platforms[check.platform]->Node().Position(), check.expected,
                   cases[check.platform].what + std::string(" at ") + std::to_string(check.seconds) + " s");
    }
}

TEST_P(MovingPlatform, WithNoDurationItOnlySpinsAQuarterTurnPerSecond) {
    mover->moveDuration = 0;
    mover->moveCurve = AnimationCurve::Constant(0, 1, 0.5f); // would place it half-way
    mover->rotationSpeed = 90;
    // The first step already turns the platform, so the reference rotation is taken after it;
    // RunTo(1) then adds exactly 50 steps, a turn of 90 degrees.
    RunTo(0);
    const Quat first = platform.Node().Rotation();
    RunTo(1);
    EXPECT_TRUE(platform.Node().Rotation() == first * Quat::AngleAxis(90, Vec3::Up()))
        << Quat::Angle(platform.Node().Rotation(), first);
    RunTo(2);
    EXPECT_NEAR(Quat::Angle(platform.Node().Rotation(), first), 180.0f, 0.05f);
    ExpectNear(platform.Node().Position(), kStart, "it stays where it is");
}

TEST_P(MovingPlatform, SpinsAboutItsOwnVerticalAxisWhileItMoves) {
    // The tilt makes the platform's own vertical differ from the world's, so a spin about the
    // wrong axis would show.
    const Quat tilted = Quat::Euler(20, 30, 0);
    platform.Node().SetRotation(tilted);
    mover->rotationSpeed = -45;
    RunTo(0);
    RunTo(2);
    ExpectNear(platform.Node().Position(), kStart + kDelta, "at the far point");
    // 101 steps have run, those at 0 s and 2 s included, and 101 * 0.02 = 2.02 s of turning.
    // Multiplying on the right applies the turn in the platform's own frame.
    EXPECT_TRUE(platform.Node().Rotation() == tilted * Quat::AngleAxis(-45 * 2.02f, Vec3::Up()))
        << Quat::Angle(platform.Node().Rotation(), tilted);
}

// After 0.5 s the platform is 1 away from its start. Taking the start point afresh on the second
// Activate would shift the whole path by that distance.
TEST_P(MovingPlatform, ActivatingAgainChangesNothing) {
    RunTo(0.5f);
    const float startTime = mover->startTime;
    mover->Activate();
    EXPECT_TRUE(mover->Started());
    EXPECT_EQ(mover->startTime, startTime);
    ExpectNear(mover->p1, kStart, "start point");
    ExpectNear(mover->P2, kStart + kDelta, "far point");
    RunTo(1);
    ExpectNear(platform.Node().Position(), kStart + Vec3{2, 0, 0}, "at 1 s");
}

TEST_P(MovingPlatform, FindsTheBodyToMoveOnItsFirstFrame) {
    EXPECT_FALSE(mover->Started());
    RunTo(0);
    EXPECT_TRUE(mover->Started());
    EXPECT_EQ(mover->bodyToMove, body);
}

TEST_P(MovingPlatform, ALocalPlatformMovesInItsParentsSpace) {
    engine::SceneObject& carrier = world.Create("Carrier");
    // The quarter turn points the carrier's x axis along the world's z axis, so moving in the
    // wrong space would end somewhere else.
    carrier.Node().SetPositionAndRotation({10, 0, -3}, Quat::Euler(0, 90, 0));
    // With false the world position is not preserved; the next line sets the local one, before the
    // first frame reads it.
    platform.Node().SetParent(&carrier.Node(), false);
    platform.Node().SetLocalPosition(kStart);
    mover->local = true;
    RunTo(1);
    const Vec3 local = kStart + Vec3{2, 0, 0};
    ExpectNear(platform.Node().LocalPosition(), local, "local");
    ExpectNear(platform.Node().Position(), carrier.Node().TransformPoint(local), "world");
}

TEST(MovingBodyPlatform, MovesTheBodyOfAnActiveDescendantAndLeavesItsOwnNode) {
    test::TestWorld world;
    engine::SceneObject& root = world.Create("Platform");
    const engine::Ref<MovingPlatforme> platformer = root.AddComponent<MovingPlatforme>();
    platformer->moveDelta = kDelta;
    platformer->moveCurve = AnimationCurve::Linear(0, 0, 1, 1);
    platformer->moveDuration = 2;
    // Created before Deck, so a search that did not skip inactive objects would come upon this
    // body first.
    engine::SceneObject& hidden = world.Create("Hidden", &root.Node());
    hidden.AddComponent<engine::PhysicsBody>()->isKinematic = true;
    hidden.SetActive(false);
    engine::SceneObject& deck = world.Create("Deck", &root.Node());
    deck.Node().SetPosition(kStart);
    const engine::Ref<engine::PhysicsBody> body = deck.AddComponent<engine::PhysicsBody>();
    body->isKinematic = true;
    deck.AddComponent<engine::BoxCollider>();

    // The first frame is the step at 0 s, so the 51st is the one at 50 * 0.02 = 1 s.
    world.Frames(51, engine::Time::kFixedDelta);

    EXPECT_EQ(platformer->bodyToMove, body);
    ExpectNear(deck.Node().Position(), kStart + Vec3{2, 0, 0}, "deck at 1 s");
    ExpectNear(root.Node().Position(), Vec3{}, "own node");
}

TEST(MovingBodyPlatform, CarriesWhatStandsOnIt) {
    test::TestWorld world;
    engine::SceneObject& deck = world.Create("Deck");
    deck.AddComponent<engine::PhysicsBody>()->isKinematic = true;
    deck.AddComponent<engine::BoxCollider>()->size = {4, 0.5f, 4};
    const engine::Ref<MovingPlatforme> platformer = deck.AddComponent<MovingPlatforme>();
    platformer->moveDelta = {4, 0, 0};
    platformer->moveCurve = AnimationCurve::Linear(0, 0, 1, 1);
    platformer->moveDuration = 2;
    engine::SceneObject& crate = world.Create("Crate");
    // The deck is 0.5 high around y = 0, so its top is at 0.25, and a box of height 1 centred at
    // 0.75 rests on it from the start.
    crate.Node().SetPosition({0, 0.75f, 0});
    crate.AddComponent<engine::PhysicsBody>();
    crate.AddComponent<engine::BoxCollider>();

    world.RunFor(1, engine::Time::kFixedDelta);

    // The deck covers 0.04 in a step, so 0.05 allows for ending one step early or late. The
    // crate's lower bound of 1.5 leaves room for some slip.
    EXPECT_NEAR(deck.Node().Position().x, 2, 0.05f);
    EXPECT_GT(crate.Node().Position().x, 1.5f) << "carried along";
    EXPECT_NEAR(crate.Node().Position().y, 0.75f, 0.1f) << "still on the deck";
}

INSTANTIATE_TEST_SUITE_P(MovedAs, MovingPlatform, ::testing::Values(Mover::Node, Mover::Body), MoverName);

} // namespace
