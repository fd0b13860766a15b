/*
 * Drives ProceduralMotion through an AnimationDriver and measures how far one visual part strays
 * from its authored placement. A test adds its tracks to a sleeping Figure, wakes it, sets
 * parameters or fires triggers on the driver, then steps the world and reads the part back. That
 * order matters: tracks are resolved on waking, and a sleeping driver ignores changes. Continuous
 * motions are judged by their size over many frames, one-shots by being at rest before and after
 * they play. The last two tests cover tracks that cannot run, one through the log and one through
 * Validate.
 */
#include "platform/anim/ProceduralMotion.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Scene.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A runner model: a driver with the runner's parameters on the root, and one visual part whose
// authored placement is off the origin, so that "at rest" means "as authored", not "zero".
class Figure {
public:
    // Leaves the root inactive with its driver, part and motion component in place, so that a test
    // can still add tracks before calling Wake.
    explicit Figure(test::TestWorld& world) : root_(world.Create("Runner")) {
        root_.SetActive(false);
        anim = root_.AddComponent<AnimationDriver>();
        anim->defaultState = "Idle";
        anim->AddParameter("Speed", AnimParameterType::Float);
        anim->AddParameter("IsCarrying", AnimParameterType::Bool);
        anim->AddParameter("Stun", AnimParameterType::Trigger);
        part = &world.Create("Part", &root_.Node());
        part->Node().SetLocalPosition(kRestPosition);
        part->Node().SetLocalRotation(kRestRotation);
        part->Node().SetLocalScale(kRestScale);
        motion = root_.AddComponent<ProceduralMotion>();
    }

    // The reference points into the vector of motions and may dangle after the next Add, so use it
    // straight away. The amplitude's unit follows the kind: a distance for bobs and lifts, degrees
    // for swings and tilts, a share of the size for squashes and pop-ups.
    MotionTrack& Add(MotionKind kind, const std::string& parameter, float amplitude, float frequency = 0) {
        MotionTrack m;
        m.node = Ref<SceneObject>(part);
        m.kind = kind;
        m.parameter = parameter;
        m.amplitude = amplitude;
        m.frequency = frequency;
        motion->motions.push_back(m);
        return motion->motions.back();
    }
    // Call it after the last Add and before touching the driver's parameters.
    void Wake() { root_.SetActive(true); }

    Vec3 Offset() const { return part->Node().LocalPosition() - kRestPosition; }
    // The angle carries no sign, so a swing to either side reads as a positive turn.
    float Turn() const { return Quat::Angle(kRestRotation, part->Node().LocalRotation()); }
    Vec3 Scale() const { return part->Node().LocalScale(); }
    // The rotation is compared component by component and must match exactly, so a motion has to
    // restore the authored value and not merely come close to it.
    bool AtRest() const {
        const SceneNode& n = part->Node();
        const Quat r = n.LocalRotation();
        return n.LocalPosition().Equals(kRestPosition) && r.x == kRestRotation.x && r.y == kRestRotation.y &&
               r.z == kRestRotation.z && r.w == kRestRotation.w && n.LocalScale().Equals(kRestScale);
    }

    static constexpr Vec3 kRestPosition{0, 0.6f, 0.1f};
    static inline const Quat kRestRotation = Quat::Euler(0, 20, 0);
    static constexpr Vec3 kRestScale{0.8f, 0.6f, 0.8f};

    Ref<AnimationDriver> anim;
    Ref<ProceduralMotion> motion;
    SceneObject* part = nullptr;

private:
    SceneObject& root_;
};

// The largest departure from rest over a number of frames: a distance, an angle or a scale change.
enum class Measure { Offset, Turn, Scale };

// Reduces the three kinds of change to one number, so a single table can put limits on them all: a
// length in units, an angle in degrees or the length of the scale difference.
float Departure(const Figure& f, Measure measure) {
    switch (measure) {
    case Measure::Offset:
        return f.Offset().Magnitude();
    case Measure::Turn:
        return f.Turn();
    case Measure::Scale:
        return (f.Scale() - Figure::kRestScale).Magnitude();
    }
    // Each named measure has returned by now; this only gives the function a value after the
    // switch.
    return 0;
}

} // namespace

TEST(ProceduralMotion, TurnsParameterValuesIntoMotionWithinItsAmplitude) {
    const struct {
        const char* name;
        MotionKind kind;
        const char* parameter;
        float speed;
        bool carrying;
        Measure measure;
        float atLeast;
        float atMost;
    } cases[] = {
        {"standing still: no bob", MotionKind::Bob, "Speed", 0, false, Measure::Offset, 0, 0},
        {"running: a bob up to its height", MotionKind::Bob, "Speed", 1, false, Measure::Offset, 0.09f, 0.1f},
        {"half speed: half the bob", MotionKind::Bob, "Speed", 0.5f, false, Measure::Offset, 0.045f, 0.05f},
        {"running: legs swing both ways", MotionKind::Swing, "Speed", 1, false, Measure::Turn, 29, 30.01f},
        {"standing still: legs hang", MotionKind::Swing, "Speed", 0, false, Measure::Turn, 0, 0},
        {"carrying: arms lifted", MotionKind::Tilt, "IsCarrying", 0, true, Measure::Turn, 29.9f, 30.01f},
        {"empty-handed: arms down", MotionKind::Tilt, "IsCarrying", 0, false, Measure::Turn, 0, 0},
        {"no parameter: always on", MotionKind::Squash, "", 0, false, Measure::Scale, 0.01f, 0.2f},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        Figure f(world);
        // Turns are measured in degrees and so need a larger amplitude than the other two.
        const float amplitude =
            c.measure == Measure::Offset ? 0.1f : (c.measure == Measure::Turn ? 30 : 0.1f);
        // Without smoothing the parameter acts in full from the first frame, so the blend cannot
        // lower the peak.
        f.Add(c.kind, c.parameter, amplitude, 2).smoothing = 0;
        f.Wake();
        f.anim->SetFloat("Speed", c.speed);
        f.anim->SetBool("IsCarrying", c.carrying);
        // A single frame can catch a cycle anywhere, even at its zero, so the largest departure
        // over the whole run is kept.
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            world.Frame();
            largest = std::max(largest, Departure(f, c.measure));
        }
        // The lower limit sits a little under the amplitude, 0.09 for a bob of 0.1, because the
        // frames need not land exactly on the peak.
        EXPECT_GE(largest, c.atLeast) << c.name;
        EXPECT_LE(largest, c.atMost + 1e-5f) << c.name;
        // A limit of zero still lets a tiny error through, so these rows must also be exactly at
        // rest.
        if (c.atMost == 0) {
            EXPECT_TRUE(f.AtRest()) << c.name;
        }
        // The message is built only when the check fails, and then the log has a first line to
        // quote.
        EXPECT_TRUE(world.log().Lines().empty()) << c.name << ": " << world.log().Lines().front().text;
    }
}

TEST(ProceduralMotion, BobsLiftAlongTheAxisOnlyAndNeverDipBelowRest) {
    test::TestWorld world;
    Figure f(world);
    f.Add(MotionKind::Bob, "Speed", 0.1f, 3).smoothing = 0;
    f.Wake();
    f.anim->SetFloat("Speed", 1);
    for (int i = 0; i < 40; ++i) {
        world.Frame();
        // Both halves of the cycle have to lift the part: a plain sine would go below zero and
        // push the feet into the ground.
        EXPECT_GE(f.Offset().y, 0) << "frame " << i;
        EXPECT_FLOAT_EQ(f.Offset().x, 0);
        EXPECT_FLOAT_EQ(f.Offset().z, 0);
    }
}

TEST(ProceduralMotion, OneShotsPlayOnTheirTriggerOrStateAndEndBackAtRest) {
    const struct {
        const char* name;
        MotionKind kind;
        const char* parameter;
        const char* state;
    } cases[] = {
        {"landing squash", MotionKind::Squash, "Stun", ""},
        {"throw", MotionKind::Tilt, "", "Throw"},
        {"hop", MotionKind::Lift, "Stun", ""},
        {"spin", MotionKind::Spin, "Stun", ""},
        {"wobble", MotionKind::Swing, "", "Throw"},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        Figure f(world);
        // The squash gets a negative amount so that it flattens; the other kinds take the positive
        // one.
        MotionTrack& m = f.Add(c.kind, c.parameter, c.kind == MotionKind::Squash ? -0.3f : 0.5f, 3);
        m.state = c.state;
        // Starting off the zero of the cycle makes the rest checks stricter, since the motion must
        // add nothing outside its duration even where its wave is not at zero.
        m.phase = 0.25f;
        m.duration = 0.5f;
        f.Wake();
        world.Frames(3);
        EXPECT_TRUE(f.AtRest()) << c.name << ": still before it fires";

        // An empty parameter name marks the rows that are played by entering a state instead of by
        // a trigger.
        if (*c.parameter)
            f.anim->SetTrigger(c.parameter);
        else
            f.anim->Play(c.state);
        world.Frames(2);
        EXPECT_FALSE(f.AtRest()) << c.name << ": playing";

        // Half a second on top of the two frames already played is past the end of the duration.
        world.RunFor(0.5f);
        EXPECT_TRUE(f.AtRest()) << c.name << ": over after its duration";
        // The driver remains in "Throw" after the motion ends, so this also shows that staying in
        // a state does not replay it.
        world.Frames(10);
        EXPECT_TRUE(f.AtRest()) << c.name << ": and stays still";
    }
}

TEST(ProceduralMotion, AStunSpinAdvancesWholeTurnsAndStopsFacingAsBefore) {
    test::TestWorld world;
    Figure f(world);
    // Two turns a second for 1.5 seconds make three whole turns, which is why the part ends up
    // facing as it began. The amplitude of zero shows that a spin does not depend on it.
    MotionTrack& m = f.Add(MotionKind::Spin, "Stun", 0, 2);
    m.duration = 1.5f;
    f.Wake();
    f.anim->SetTrigger("Stun");

    // The facing's yaw, unwrapped frame by frame: it only ever advances, three turns in all.
    auto yaw = [&] {
        const Vec3 forward = f.part->Node().LocalRotation() * Vec3::Forward();
        // Measured from the forward axis, the result lies between -180 and 180 degrees, so it
        // jumps once in each turn.
        return std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    };
    float previous = yaw();
    float travelled = 0;
    for (int i = 0; i < 100; ++i) {
        world.Frame();
        float step = yaw() - previous;
        // Going from 170 to -178 looks like -348; adding 360 gives the true step of 12. This works
        // as long as a frame turns the part by less than half a turn.
        if (step < -180) step += 360;
        if (step > 180) step -= 360;
        EXPECT_GE(step, -1e-3f) << "frame " << i;
        travelled += step;
        previous = yaw();
    }
    // The run goes on beyond the spin's duration, so turning on past the third round would show
    // here as well.
    EXPECT_NEAR(travelled, 3 * 360.0f, 1.0f);
    EXPECT_TRUE(f.AtRest());
}

TEST(ProceduralMotion, SmoothingBlendsAChangeOverFramesAndSnapsWithoutIt) {
    for (const float smoothing : {0.0f, 0.1f}) {
        test::TestWorld world;
        Figure f(world);
        f.Add(MotionKind::Tilt, "IsCarrying", 40).smoothing = smoothing;
        f.Wake();
        // One frame with the parameter still off settles the part at rest, so the change below is
        // a real one and not the starting value.
        world.Frame();
        f.anim->SetBool("IsCarrying", true);
        std::vector<float> angles;
        for (int i = 0; i < 60; ++i) {
            world.Frame();
            angles.push_back(f.Turn());
        }
        if (smoothing == 0) {
            // With no smoothing the first frame already shows the full 40 degrees, and there is no
            // blend left to check.
            EXPECT_NEAR(angles.front(), 40, 0.01f) << "at once";
            continue;
        }
        EXPECT_LT(angles[0], 20) << "one frame closes only part of the way";
        // Equal neighbours count as sorted, so the angle may stand still once it has arrived but
        // may not fall back.
        EXPECT_TRUE(std::is_sorted(angles.begin(), angles.end())) << "and then keeps closing";
        EXPECT_LT(angles[5], angles[20]);
        EXPECT_NEAR(angles.back(), 40, 0.01f) << "until it lands";

        f.anim->SetBool("IsCarrying", false);
        world.Frame();
        EXPECT_GT(f.Turn(), 20) << "letting go blends back too";
        world.RunFor(1);
        // The comparison is exact, so the blend must finish at the authored rotation and not just
        // keep approaching it.
        EXPECT_TRUE(f.AtRest());
    }
}

TEST(ProceduralMotion, APopUpIsHiddenAtRestPopsPastItsSizeAndPunchesWhenShownAgain) {
    test::TestWorld world;
    Figure f(world);
    // The 0.3 is how far the pop goes beyond full size, so the peak is 1.3 times the authored
    // scale: 0.78 for a height of 0.6.
    MotionTrack& m = f.Add(MotionKind::PopUp, "Stun", 0.3f);
    m.duration = 1;
    f.Wake();
    world.Frame();
    EXPECT_TRUE(f.Scale().Equals(Vec3::Zero())) << "hidden until shown";

    f.anim->SetTrigger("Stun");
    float largest = 0;
    // These frames reach past the pop but stay inside the duration of one second, so the label is
    // still up and at its own size afterwards.
    for (int i = 0; i < 30; ++i) {
        world.Frame();
        largest = std::max(largest, f.Scale().y / Figure::kRestScale.y);
    }
    EXPECT_NEAR(largest, 1.3f, 0.02f) << "overshoots";
    EXPECT_NEAR(f.Scale().y, Figure::kRestScale.y, 1e-5f) << "then holds its own size";

    f.anim->SetTrigger("Stun");
    // Fired while already showing, the label jumps to the peak within a frame instead of growing
    // from nothing again.
    world.Frame();
    EXPECT_NEAR(f.Scale().y / Figure::kRestScale.y, 1.3f, 0.01f) << "shown again: back to the peak at once";

    world.RunFor(1);
    EXPECT_TRUE(f.Scale().Equals(Vec3::Zero())) << "gone after its duration";
}

TEST(ProceduralMotion, AnEnteringPartWaitsOutOfTheWayThenSlidesInAndStays) {
    test::TestWorld world;
    Figure f(world);
    MotionTrack& m = f.Add(MotionKind::Enter, "Stun", 10);
    // With this axis an amplitude of 10 puts the waiting part ten units below its place.
    m.axis = {0, -1, 0};
    m.duration = 2;
    m.phase = 0.75f; // waits 1.5 s, slides for 0.5 s
    f.Wake();
    world.Frame();
    EXPECT_TRUE(f.AtRest()) << "nothing before it is triggered";

    f.anim->SetTrigger("Stun");
    world.Frame();
    EXPECT_NEAR(f.Offset().y, -10, 1e-4f) << "out of the way at once";
    // About 1.3 seconds after the trigger, short of the 1.5 at which the slide starts. The next
    // step reaches about 1.7, within the slide, and the one after about 2.1, past its end at 2.
    world.RunFor(1.3f);
    EXPECT_NEAR(f.Offset().y, -10, 1e-4f) << "still waiting";
    world.RunFor(0.4f);
    EXPECT_GT(f.Offset().y, -10) << "sliding in";
    EXPECT_LT(f.Offset().y, 0);
    world.RunFor(0.4f);
    EXPECT_TRUE(f.AtRest()) << "in place";
    world.RunFor(1);
    EXPECT_TRUE(f.AtRest()) << "and there it stays";
}

TEST(ProceduralMotion, WritesOnlyTheChannelsItsMotionsUse) {
    test::TestWorld world;
    Figure f(world);
    // A pop-up works on the scale alone, so the part's position and rotation remain free for other
    // code to write.
    f.Add(MotionKind::PopUp, "Stun", 0.3f);
    f.Wake();
    f.anim->SetTrigger("Stun");
    world.Frames(3);
    // A billboard turns the label every frame; the pop-up leaves its rotation alone.
    const Quat billboard = Quat::Euler(30, 0, 0);
    f.part->Node().SetLocalRotation(billboard);
    // Written while the pop-up is still playing; if the motion put back the authored pose each
    // frame, these values would be gone after the next three.
    f.part->Node().SetLocalPosition({5, 5, 5});
    world.Frames(3);
    EXPECT_FLOAT_EQ(Quat::Angle(f.part->Node().LocalRotation(), billboard), 0);
    EXPECT_TRUE(f.part->Node().LocalPosition().Equals({5, 5, 5}));
}

TEST(ProceduralMotion, MotionsOfOneNodeAddUp) {
    test::TestWorld world;
    Figure f(world);
    // The lifts add up as 0.2 times the speed of 0.5, plus 0.1 for carrying, which makes the 0.2
    // expected below.
    f.Add(MotionKind::Lift, "Speed", 0.2f).smoothing = 0;
    f.Add(MotionKind::Lift, "IsCarrying", 0.1f).smoothing = 0;
    f.Add(MotionKind::Tilt, "IsCarrying", 25).axis = {1, 0, 0};
    // The line above used its returned reference for the axis, so the same track is reached again
    // as the last in the list.
    f.motion->motions.back().smoothing = 0;
    f.Wake();
    f.anim->SetFloat("Speed", 0.5f);
    f.anim->SetBool("IsCarrying", true);
    world.Frame();
    EXPECT_TRUE(Near(f.Offset(), {0, 0.2f, 0}));
    // The tilt is multiplied on the right of the authored rotation, which turns the part about its
    // own axis. The other order would turn it about its parent's.
    const Quat expected = Figure::kRestRotation * Quat::AngleAxis(25, {1, 0, 0});
    EXPECT_NEAR(Quat::Angle(f.part->Node().LocalRotation(), expected), 0, 0.01f)
        << "about the part's own axis";
}

TEST(ProceduralMotion, DisablingPutsThePartsBackAsAuthored) {
    test::TestWorld world;
    Figure f(world);
    f.Add(MotionKind::Bob, "Speed", 0.1f, 2).smoothing = 0;
    // With neither a parameter nor a state, the spin runs from the moment the figure wakes.
    f.Add(MotionKind::Spin, "", 0, 1);
    f.Wake();
    f.anim->SetFloat("Speed", 1);
    world.Frames(10);
    ASSERT_FALSE(f.AtRest());
    // The authored pose must be back as soon as the call returns, as no frame runs before the
    // check.
    f.motion->SetEnabled(false);
    EXPECT_TRUE(f.AtRest());
}

TEST(ProceduralMotion, ReportsTracksItCannotResolveAndRunsTheOthers) {
    test::TestWorld world;
    Figure f(world);
    // Three tracks fail for different reasons: an undeclared parameter, a Float where a pop-up
    // needs a trigger, and no node. The fourth is sound and must still run.
    f.Add(MotionKind::Bob, "Sped", 0.1f, 2);
    f.Add(MotionKind::PopUp, "Speed", 0.3f);
    f.Add(MotionKind::Tilt, "IsCarrying", 10).node = Ref<SceneObject>();
    f.Add(MotionKind::Tilt, "IsCarrying", 10);
    f.Wake();
    world.Frame();
    EXPECT_EQ(f.motion->ResolvedCount(), 1u);
    std::vector<std::string> texts;
    for (const LogLine& line : world.log().Lines())
        texts.push_back(line.text);
    // One message per bad track, in the order they were added. A track without a node is named by
    // its index, which counts from zero, so the third is motion 2.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Motion parameter 'Sped' is not declared by its driver.",
                         "Motion parameter 'Speed' cannot play a pop-up: it is not a trigger.",
                         "Motion 2 has no node.",
                     }));
}

TEST(ProceduralMotion, RefusesContradictoryTracksWhenLoaded) {
    const struct {
        const char* name;
        const char* parameter;
        const char* state;
        MotionKind kind;
        float duration;
        // Left empty for a track that must be accepted.
        const char* problem;
    } cases[] = {
        {"both", "Stun", "Throw", MotionKind::Tilt, 0.4f,
         "a motion is driven by a parameter or by a state, not both"},
        {"no time", "Stun", "", MotionKind::Tilt, 0, "a motion's duration must be above 0"},
        {"pop-up for ever", "", "", MotionKind::PopUp, 0.4f, "a PopUp motion plays on a trigger or a state"},
        {"fine", "", "Throw", MotionKind::PopUp, 0.4f, ""},
        {"entering for ever", "", "", MotionKind::Enter, 2, "an Enter motion plays on a trigger or a state"},
    };
    for (const auto& c : cases) {
        MotionTrack m;
        m.parameter = c.parameter;
        m.state = c.state;
        m.kind = c.kind;
        m.duration = c.duration;
        std::string problem;
        // Validate returns true exactly for the rows without a problem text, and it then leaves
        // the string empty, which the next check compares.
        EXPECT_EQ(m.Validate(problem), *c.problem == '\0') << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}
