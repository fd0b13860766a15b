/*
 * Tests the explosion by itself and then the princess's ending that uses it. The explosion tests
 * place simple balls around the origin, trigger one blast, run a frame so that physics applies it,
 * and read the speeds. The ending tests build a full princess, break her podium or eject her, and
 * follow her flight and her turn to upright over simulated time. Movement is checked at chosen
 * moments, so step lengths and durations are part of what is tested.
 */
#include "game/princess/ExplosionDef.h"
#include "game/princess/Princess.h"

#include "game/ui/PositionFromGauge.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/princess/PrincessRig.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Effects/FX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using test::PrincessRig;

namespace {

constexpr float kStep = Time::kFixedDelta; // one frame, one physics step

// A weightless 1 kg ball of radius 0.5 at `position`, its collider on its own object or on a child.
Ref<PhysicsBody> Ball(test::TestWorld& world, const std::string& name, Vec3 position,
                      bool colliderOnChild = false) {
    SceneObject& o = world.Create(name);
    o.Node().SetPosition(position);
    const Ref<PhysicsBody> body = o.AddComponent<PhysicsBody>();
    body->useGravity = false;
    // In the child case the body and its collider sit on different objects, which is what the
    // compound ball below relies on.
    SceneObject& shape = colliderOnChild ? world.Create(name + "Shape", &o.Node()) : o;
    shape.AddComponent<SphereCollider>();
    return body;
}

struct FalloffCase {
    bool reduceWithDist;
    // With falloff the speed is 5 * (1 - 1.5 / 10) = 4.25.
    float nearSpeed; // closest point 1.5 from the centre of a radius of 10
    // With falloff the speed is 5 * (1 - 8.5 / 10) = 0.75.
    float edgeSpeed; // closest point 8.5 from it
};

TEST(Explosion, PushesTheBodiesInItsSphereWithOrWithoutFalloffAndNothingElse) {
    for (const FalloffCase c : {FalloffCase{false, 5, 5}, FalloffCase{true, 4.25f, 0.75f}}) {
        test::TestWorld world;
        const Ref<PhysicsBody> nearBall = Ball(world, "Near", {2, 0, 0});
        const Ref<PhysicsBody> edge = Ball(world, "Edge", {9, 0, 0});
        // Its closest point is 11.5 from the centre, beyond the radius of 10.
        const Ref<PhysicsBody> outside = Ball(world, "Outside", {12, 0, 0});
        // Well inside the sphere, at 2.5 from the centre, so only the missing body on the
        // collider's own object can explain why it stays still.
        const Ref<PhysicsBody> compound = Ball(world, "Compound", {0, 0, -3}, true);
        ExplosionDef explosion;
        explosion.explosionRadius = 10;
        explosion.explosionForce = 5;
        explosion.explosionReduceWithDist = c.reduceWithDist;
        explosion.ExplodeAt(Vec3::Zero(), {}, {}, true);
        // The balls weigh 1 kg, so a push of 5 shows up as a speed of 5 once the physics step has
        // run.
        world.Frame(kStep);
        const std::string label = c.reduceWithDist ? "with falloff" : "without falloff";
        EXPECT_TRUE(Near(nearBall->Velocity(), {c.nearSpeed, 0, 0}, 1e-3f)) << label;
        EXPECT_TRUE(Near(edge->Velocity(), {c.edgeSpeed, 0, 0}, 1e-3f)) << label;
        EXPECT_TRUE(Near(outside->Velocity(), Vec3::Zero())) << label;
        EXPECT_TRUE(Near(compound->Velocity(), Vec3::Zero())) << "a collider without its own body: " << label;
    }
}

TEST(Explosion, LiftsTheBodiesByItsUpwardModifier) {
    test::TestWorld world;
    const Ref<PhysicsBody> ball = Ball(world, "Ball", {2, 0, 0});
    ExplosionDef explosion;
    explosion.explosionRadius = 10;
    explosion.explosionForce = 5;
    explosion.explosionDy = 1.5f;
    explosion.ExplodeAt(Vec3::Zero(), {}, {}, false);
    world.Frame(kStep);
    // The push comes from 1.5 below the centre towards the closest point (1.5, 0, 0): along (1, 1, 0).
    const Vec3 v = ball->Velocity();
    EXPECT_NEAR(v.x, v.y, 1e-3f);
    // The modifier tilts the push without strengthening it: x and y are each about 3.54, and
    // together they still make 5.
    EXPECT_NEAR(v.Magnitude(), 5, 1e-3f);
}

TEST(Explosion, SpinsEveryBodyInItAboutTheBodysOwnAxes) {
    test::TestWorld world;
    const Ref<PhysicsBody> ball = Ball(world, "Ball", {2, 0, 0});
    // A quarter turn about x moves the body's y axis onto the world's z axis, so a torque applied
    // about world axes would fail the check. The torque of 1 over an inertia of 0.1 gives 10
    // radians per second.
    const Quat turned = Quat::Euler(90, 0, 0);
    ball->Node().SetRotation(turned);
    ExplosionDef explosion;
    explosion.explosionRadius = 10;
    explosion.addTorque = {0, 1, 0};
    explosion.ExplodeAt(Vec3::Zero(), {}, {}, false);
    world.Frame(kStep);
    // A ball of 1 kg and radius 0.5 has an inertia of 0.1 about every axis.
    EXPECT_TRUE(Near(ball->AngularVelocity(), turned * Vec3(0, 10, 0), 0.05f));
}

TEST(Explosion, ABodyIsPushedOncePerColliderInTheSphere) {
    test::TestWorld world;
    const Ref<PhysicsBody> ball = Ball(world, "Ball", {2, 0, 0});
    // The small box lies inside the ball and belongs to the same body. Both colliders are in the
    // sphere, so the body gets 5 twice and ends at 10.
    ball->GetSceneObject().AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    ExplosionDef explosion;
    explosion.explosionRadius = 10;
    explosion.explosionForce = 5;
    explosion.ExplodeAt(Vec3::Zero(), {}, {}, false);
    world.Frame(kStep);
    EXPECT_NEAR(ball->Velocity().x, 10, 1e-3f);
}

TEST(Explosion, ExplodeRigidbodiesPushesEveryActiveBodyUnderTheNodeWhereverItIs) {
    test::TestWorld world;
    SceneObject& heap = world.Create("Heap");
    // At 40 it is far outside the radius of 10, yet it gets the full 5: here the hierarchy selects
    // the bodies, not the distance.
    const Ref<PhysicsBody> farBall = Ball(world, "Far", {40, 0, 0});
    farBall->Node().SetParent(&heap.Node());
    const Ref<PhysicsBody> hidden = Ball(world, "Hidden", {0, 0, 2});
    hidden->Node().SetParent(&heap.Node());
    hidden->GetSceneObject().SetActive(false);
    // Close enough for a blast in the sphere, but not under the heap, so it must not move.
    const Ref<PhysicsBody> elsewhere = Ball(world, "Elsewhere", {2, 0, 0});
    ExplosionDef explosion;
    explosion.explosionRadius = 10;
    explosion.explosionForce = 5;
    explosion.ExplodeRigidbodies(Vec3::Zero(), heap, {});
    world.Frame(kStep);
    EXPECT_TRUE(Near(farBall->Velocity(), {5, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(elsewhere->Velocity(), Vec3::Zero()));
    // Woken only now, so a push stored up while it was inactive would show in the next frame.
    hidden->GetSceneObject().SetActive(true);
    world.Frame(kStep);
    EXPECT_TRUE(Near(hidden->Velocity(), Vec3::Zero()));
}

// An effect template outside the world, not pooled.
struct Effect {
    std::unique_ptr<SceneObject> root;
    Ref<Toolkit::FX> fx;
    // The effect owns its root object, so fx is usable only as long as this struct lives. Being
    // outside the world, the template never counts among the level's children.
    explicit Effect(const std::string& name) : root(std::make_unique<SceneObject>(name)) {
        fx = root->AddComponent<Toolkit::FX>();
    }
};

TEST(Explosion, ShowsTheOverrideOrElseItsOwnEffectUnderTheParentsParentAtTheExplosion) {
    struct Case {
        bool showFx;
        bool own;
        bool override_;
        const char* shown; // nullptr: none
    };
    // In order: own effect alone, override wins over own, override alone, display switched off
    // despite both, and nothing to show.
    const Case cases[] = {{true, true, false, "Boom"},
                          {true, true, true, "Bang"},
                          {true, false, true, "Bang"},
                          {false, true, true, nullptr},
                          {true, false, false, nullptr}};
    for (const Case& c : cases) {
        test::TestWorld world;
        SceneObject& level = world.Create("Level");
        SceneObject& princess = world.Create("Princess", &level.Node());
        Effect boom("Boom");
        Effect bang("Bang");
        ExplosionDef explosion;
        explosion.explosionRadius = 3;
        if (c.own) explosion.explosionFx = boom.fx;
        const Vec3 at{1, 5, 2};
        explosion.ExplodeAt(at, princess, c.override_ ? bang.fx : Ref<Toolkit::FX>(), c.showFx);
        const std::string label = std::string("showFx ") + (c.showFx ? "on" : "off") + ", own " +
                                  (c.own ? "set" : "unset") + ", override " + (c.override_ ? "set" : "unset");
        // The princess is the level's first child, so a shown effect makes two and sits at index
        // 1. The assert stops the test before Child(1) is read if there is none.
        ASSERT_EQ(level.Node().ChildCount(), c.shown ? 2u : 1u) << label;
        if (!c.shown) continue;
        const SceneObject& shown = level.Node().Child(1).GetSceneObject();
        EXPECT_TRUE(shown.GetComponent<Toolkit::FX>().alive()) << label;
        // A search limited to position 0 is a prefix test, so a copy's name may carry a suffix.
        EXPECT_EQ(shown.GetName().rfind(c.shown, 0), 0u) << label << ": " << shown.GetName();
        EXPECT_TRUE(Near(shown.Node().Position(), at)) << label;
    }
}

class Ending : public ::testing::Test {
protected:
    Ending() {
        rig.explosion->explosionDy = 8; // from below the pieces: they fly up
        // Turned and away from the origin, so that mixing up local and world coordinates would
        // change the results.
        rig.root.Node().SetPositionAndRotation({4, 0, -6}, kTurned);
        rig.princess->SetTeam(1, rig.endCinematic);
        world.Frame(kStep); // her gauge places her body
    }

    // Breaks the podium inside the next frame, as the combo routine does, and runs that frame.
    void BreakInAFrame() {
        // The job runs in the courier's Update, so the rest of that frame already sees the broken
        // podium.
        rig.courier->job = [this] { rig.princess->DestroyPlatform(); };
        world.Frame(kStep);
    }

    const Quat kTurned = Quat::Euler(0, 120, 0);
    test::TestWorld world;
    // Built from the world, so it must be declared after it; it is then also destroyed first.
    PrincessRig rig{world};
};

TEST_F(Ending, ThePodiumBreaksIntoPiecesThatTheExplosionThrowsUp) {
    int broken = 0;
    rig.princess->onDestroyPlatform.Add([&broken] { ++broken; });
    BreakInAFrame();
    EXPECT_EQ(broken, 1);
    // This component places the body from the gauge, so left on it would compete with the flight
    // to the end spot.
    EXPECT_FALSE(rig.body.GetComponent<PositionFromGauge>()->enabled());
    EXPECT_FALSE(rig.podium.activeSelf());
    EXPECT_TRUE(rig.breakable.activeSelf());
    // One more frame makes sure a physics step has followed the explosion before the speeds are
    // read.
    world.Frame(kStep);
    for (const Ref<PhysicsBody>& piece : rig.pieces) {
        EXPECT_FALSE(piece->isKinematic) << piece->GetName();
        EXPECT_GT(piece->Velocity().y, 1) << piece->GetName();
    }
}

TEST_F(Ending, SheFliesToTheEndSpotInSevenTenthsOfASecondOnAnArcFiveTimesHerMoversCurve) {
    MoveToPosition& mover = *rig.princess->moveToEndCinematic;
    // A curve that stays at 1 makes the lift equal to the multiplier, so the height in flight can
    // be checked as a plain number.
    mover.curveOffsetY = AnimationCurve::Constant(0, 1, 1);
    const Vec3 from = rig.body.Node().Position();
    BreakInAFrame();
    EXPECT_TRUE(mover.enabled());
    EXPECT_FLOAT_EQ(mover.multiplierY, 5);
    EXPECT_TRUE(Near(mover.origin, from));
    EXPECT_TRUE(Near(mover.destination, rig.endSpot.Node().Position()));
    EXPECT_FLOAT_EQ(mover.duration, 0.7f);
    // About halfway through the 0.7 s. Together with the 0.4 s below this makes 0.74 s, just past
    // the end, where the lift must be gone.
    world.RunFor(0.34f, kStep);
    EXPECT_GT(rig.body.Node().Position().y, 4.9f) << "lifted by the arc";
    world.RunFor(0.4f, kStep);
    EXPECT_TRUE(Near(rig.body.Node().Position(), rig.endSpot.Node().Position()));
}

TEST_F(Ending, SheTurnsUprightFromTheEndOfTheBreaksFrameAndIsExactlyUprightAfterTwoTenths) {
    BreakInAFrame();
    EXPECT_EQ(rig.root.Node().Rotation(), kTurned) << "the first step uses t = 0";
    // Frames of 0.03 s pass 0.18 s and then 0.21 s: the last step in the turn is at t = 0.9.
    float lastAngle = Quat::Angle(kTurned, Quat::Identity());
    // The angle must shrink in each of the six frames, so a turn that stalls or overshoots fails
    // at the frame where it happens.
    for (int frame = 1; frame <= 6; ++frame) {
        world.Frame(0.03f);
        const float angle = Quat::Angle(rig.root.Node().Rotation(), Quat::Identity());
        EXPECT_LT(angle, lastAngle) << "frame " << frame;
        lastAngle = angle;
    }
    // The expected value is blended from the starting rotation with t = 0.18 / 0.2 = 0.9. Blending
    // from the current rotation each frame would give a different angle.
    EXPECT_NEAR(lastAngle, Quat::Angle(Quat::Lerp(kTurned, Quat::Identity(), 0.9f), Quat::Identity()), 0.1f);
    world.Frame(0.03f);
    const Quat upright = rig.root.Node().Rotation();
    // The components are compared exactly, so a final blend that merely comes close to upright is
    // not enough.
    EXPECT_EQ(upright.x, 0);
    EXPECT_EQ(upright.y, 0);
    EXPECT_EQ(upright.z, 0);
    EXPECT_EQ(upright.w, 1);
}

TEST_F(Ending, WithoutAnEndSpotSheStaysWhereSheIsAndStillTurnsUpright) {
    // The fixture has already passed the spot to SetTeam, so it is taken away again before the
    // podium breaks.
    rig.princess->endCinematic.Reset();
    const Vec3 at = rig.body.Node().Position();
    BreakInAFrame();
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "No EndCinematic to fly to"), 1u);
    world.RunFor(1, kStep);
    EXPECT_TRUE(Near(rig.body.Node().Position(), at));
    EXPECT_EQ(rig.root.Node().Rotation(), Quat::Identity());
}

TEST_F(Ending, ALosingPrincessIsThrownFiftyUnitsInSevenTenthsOfASecondOnAnArcTenTimesHerMoversCurve) {
    // This mover sits on the root, so podium and body travel together, unlike the flight to the
    // end spot, which moves only the body.
    MoveToPosition& mover = *rig.princess->moveWithPodium;
    mover.curveOffsetY = AnimationCurve::Constant(0, 1, 1);
    const Vec3 from = rig.root.Node().Position();
    // Points from the end spot through her position, so the throw leads directly away from it.
    const Vec3 away = (from - rig.endSpot.Node().Position()).Normalized();
    const Vec3 to = from + away * 50;
    rig.princess->EjectToPosition(from, to);
    EXPECT_FALSE(rig.canvas.activeSelf()) << "her food display hides at once";
    EXPECT_FLOAT_EQ(mover.multiplierY, 10);
    world.RunFor(0.34f, kStep);
    // Whole frames rarely add up to exactly 0.34 s, so progress is worked out from the mover's own
    // start time.
    const float t = (Time::Now() - mover.startTime) / 0.7f;
    // With the curve held at 1, the height is the straight line between the two points plus 10.
    EXPECT_NEAR(rig.root.Node().Position().y, Vec3::Lerp(from, to, t).y + 10, 1e-3f);
    world.RunFor(0.4f, kStep);
    EXPECT_TRUE(Near(rig.root.Node().Position(), to));
    EXPECT_NEAR(Vec3::Distance(rig.root.Node().Position(), from), 50, 1e-3f);
}

} // namespace
