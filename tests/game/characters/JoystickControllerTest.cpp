/*
 * Checks how JoystickController turns a finger position into a move vector around a floating
 * centre. The fixture sets the centre with ResetMove, and MoveTo feeds in a finger point through
 * GetMove, which returns the move and may also shift the centre. Since refMouse and lastMove carry
 * over from call to call, the order of moves within a test matters. Distances are given in radii,
 * so the numbers hold for whatever screen size the canvas reports.
 */
#include "game/characters/JoystickController.h"
#include "platform/ui/UiCanvas.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kCentre{500, 800};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class JoystickControllerTest : public ::testing::Test {
protected:
    JoystickControllerTest() {
        joystick->maxScreenRatio = 0.1f;
        joystick->ResetMove({kCentre.x, kCentre.y, 0});
    }

    Vec2 MoveTo(Vec2 p) { return joystick->GetMove({p.x, p.y, 0}); }

    test::TestWorld world;
    engine::Ref<JoystickController> joystick = world.CreateWith<JoystickController>("Player");
    // The same 0.1 as maxScreenRatio, taken of the screen's height; the two must change together.
    const float radius = 0.1f * engine::UiCanvas::DefaultScreenSize().y;
};

TEST_F(JoystickControllerTest, DraggingThreeRadiiGivesAFullMoveAndDragsTheCentreToOneRadiusBehind) {
    ExpectNear(MoveTo(kCentre + Vec2{3 * radius, 0}), {1, 0}, "move");
    ExpectNear(joystick->refMouse, kCentre + Vec2{2 * radius, 0}, "centre");
    ExpectNear(joystick->lastMove, {1, 0}, "last move");

    // Back a little to the left of the finger's far point: already past the dragged centre.
    ExpectNear(MoveTo(kCentre + Vec2{1.5f * radius, 0}), {-1, 0}, "move back");
}

TEST_F(JoystickControllerTest, WithoutAlwaysMaxSpeedTheMoveGrowsWithTheDragUpToOne) {
    joystick->alwaysMaxSpeed = false;
    const struct {
        const char* what;
        Vec2 drag; // in radii
        Vec2 move;
    } cases[] = {
        {"half a radius up", {0, 0.5f}, {0, 0.5f}},
        {"a quarter down-left", {-0.6f * 0.25f, -0.8f * 0.25f}, {-0.15f, -0.2f}},
        {"two radii right", {2, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        // A drag beyond one radius pulls the centre along, so each case starts from a fresh one.
        joystick->ResetMove({kCentre.x, kCentre.y, 0});
        ExpectNear(MoveTo(kCentre + c.drag * radius), c.move, c.what);
    }
}

TEST_F(JoystickControllerTest, OnTheCentreTheMoveIsZeroAndWithinTheRadiusTheCentreStays) {
    ExpectNear(MoveTo(kCentre), {}, "on the centre");
    // Full speed at 0.9 radii: the length of the drag doesn't count here, just its direction.
    ExpectNear(MoveTo(kCentre + Vec2{0, 0.9f * radius}), {0, 1}, "within the radius");
    ExpectNear(joystick->refMouse, kCentre, "centre");
}

TEST_F(JoystickControllerTest, JustBeyondTheRadiusTheCentreFollowsToOneRadiusFromTheFinger) {
    ExpectNear(MoveTo(kCentre + Vec2{0, -1.5f * radius}), {0, -1}, "move");
    ExpectNear(joystick->refMouse, kCentre + Vec2{0, -0.5f * radius}, "centre");
}

TEST_F(JoystickControllerTest, ResettingPutsTheCentreUnderTheFingerAndClearsTheLastMove) {
    // The diagonal is about 1.41 radii long, so both the centre and the last move have changed
    // before the reset.
    MoveTo(kCentre + Vec2{radius, radius});
    joystick->ResetMove({10, 20, 7});
    ExpectNear(joystick->refMouse, {10, 20}, "centre");
    ExpectNear(joystick->lastMove, {}, "last move");
}

} // namespace
