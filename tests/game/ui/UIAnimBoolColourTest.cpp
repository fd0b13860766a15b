// Graphics coloured by a bool of an animator: the section markers and the touch hand.

#include "game/ui/UIAnimBoolColour.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/ui/UiImage.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Links an animator and an image through the component in an otherwise empty test world, then
// reads the image's colour back. Colours are compared only after a whole frame, when the component
// has carried the bool over to its graphics. One case follows an existing parameter, the other
// names a parameter that was never added.
constexpr Colour kOn{1, 0.8f, 0.2f, 1};
constexpr Colour kOff{1, 1, 1, 0};

TEST(UIAnimBoolColour, FollowsTheBoolAfterTheFramesLogic) {
    test::TestWorld world;
    SceneObject& marker = world.Create("Marker");
    // Kept inactive until animator, parameter, graphics and colours are set, so the component
    // first runs fully wired.
    marker.SetActive(false);
    const Ref<AnimationDriver> anim = marker.AddComponent<AnimationDriver>();
    anim->AddParameter("Complete", AnimParameterType::Bool);
    const Ref<UiImage> dot = world.Create("Dot", &marker.Node()).AddComponent<UiImage>();
    const Ref<UIAnimBoolColour> look = marker.AddComponent<UIAnimBoolColour>();
    look->animator = anim;
    look->parameter = "Complete";
    look->graphics = {dot};
    look->onColour = kOn;
    look->offColour = kOff;
    marker.SetActive(true);

    world.Frame();
    EXPECT_EQ(dot->colour, kOff);
    anim->SetBool("Complete", true);
    world.Frame();
    EXPECT_EQ(dot->colour, kOn);
    // Switching back shows that the colour follows the bool both ways and does not latch at the
    // first true.
    anim->SetBool("Complete", false);
    world.Frame();
    EXPECT_EQ(dot->colour, kOff);
}

TEST(UIAnimBoolColour, AParameterTheAnimatorLacksGivesTheOffColourWithoutAWarning) {
    test::TestWorld world;
    SceneObject& marker = world.Create("Marker");
    const Ref<UiImage> dot = marker.AddComponent<UiImage>();
    const Ref<UIAnimBoolColour> look = marker.AddComponent<UIAnimBoolColour>();
    look->animator = marker.AddComponent<AnimationDriver>();
    look->parameter = "Missing";
    look->graphics = {dot};
    look->offColour = kOff;
    world.Frames(2);
    EXPECT_EQ(dot->colour, kOff);
    EXPECT_TRUE(world.log().Lines().empty());
}

} // namespace
