/*
 * Checks that an image is shown exactly while a toggle is off, from the first activation and
 * through later changes. Switch wires up the toggle, the image and the component under test, and
 * the test then flips the toggle and reads the image back. The host objects stay inactive during
 * the wiring, so the component first becomes active with its fields already set.
 */
#include "toolkit/UI/UIToggleOffGraphic.h"

#include "platform/ui/UiImage.h"
#include "platform/ui/UiToggle.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using Toolkit::UI::UIToggleOffGraphic;

namespace {

// A toggle with an "Off" image below it; the off-graphic component sits on the toggle's object (found
// at creation) or on another object with the toggle named.
struct Switch {
    Switch(test::TestWorld& world, bool startOn, bool onOwnObject) {
        SceneObject& o = world.Create("Sound");
        o.SetActive(false);
        toggle = o.AddComponent<UiToggle>();
        // The starting state is set before the component exists, so it cannot reach it as a change
        // event; the component has to read it for itself.
        toggle->SetIsOnWithoutNotify(startOn);
        off = world.Create("Off", &o.Node()).AddComponent<UiImage>();
        SceneObject& host = onOwnObject ? o : world.Create("Elsewhere");
        host.SetActive(false);
        const Ref<UIToggleOffGraphic> graphic = host.AddComponent<UIToggleOffGraphic>();
        graphic->offGraphic = off;
        if (!onOwnObject) graphic->toggle = toggle;
        o.SetActive(true);
        host.SetActive(true);
    }
    // Reads the object's own flag, so the state of its parent, the toggle's object, does not enter
    // into the answer.
    bool OffShown() const { return off->GetSceneObject().activeSelf(); }

    Ref<UiToggle> toggle;
    Ref<UiImage> off;
};

TEST(UIToggleOffGraphic, ShowsItsGraphicExactlyWhileTheToggleIsOffFromTheStart) {
    for (const bool onOwnObject : {true, false}) {
        for (const bool startOn : {true, false}) {
            test::TestWorld world;
            Switch s(world, startOn, onOwnObject);
            EXPECT_EQ(s.OffShown(), !startOn) << startOn << onOwnObject;
            s.toggle->SetIsOn(!startOn);
            EXPECT_EQ(s.OffShown(), startOn) << startOn << onOwnObject;
            s.toggle->SetIsOn(startOn);
            EXPECT_EQ(s.OffShown(), !startOn) << startOn << onOwnObject;
        }
    }
}

TEST(UIToggleOffGraphic, WithoutAToggleItDoesNothing) {
    test::TestWorld world;
    SceneObject& o = world.Create("Plain");
    o.SetActive(false);
    const Ref<UiImage> off = world.Create("Off").AddComponent<UiImage>();
    o.AddComponent<UIToggleOffGraphic>()->offGraphic = off;
    o.SetActive(true);
    // The image keeps the active state it was created with.
    EXPECT_TRUE(off->GetSceneObject().activeSelf());
    EXPECT_TRUE(world.log().Lines().empty());
}

} // namespace
