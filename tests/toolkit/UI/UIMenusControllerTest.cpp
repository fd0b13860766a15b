/*
 * Exercises menus and the controller that stacks them: what is shown or hidden at start, how Show
 * and Hide change the stack, how animator triggers delay a menu's disappearance, and which menu a
 * back key release closes. Menus report to the controller they were registered with, and it
 * collects them once, when it starts. A test therefore adds its menus before StartController, or
 * attaches later ones by SetMenuController. Shows and hides gather in one events list, so their
 * order across menus can be compared.
 */
#include "toolkit/UI/UIMenusController.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/UIMenuBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UI::UIMenuBase;
using Toolkit::UI::UIMenusController;

namespace {

// A UI root whose menus note their shows and hides as "show <name>" and "hide <name>"; the controller
// is added last, with its fields set before its creation hook, as content does.
class Menus : public ::testing::Test {
protected:
    Menus() { Input::SetSource(keys); }
    ~Menus() override { Input::Reset(); }

    Ref<UIMenuBase> AddMenu(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world.Create(name, &(parent ? *parent : root).Node());
        const Ref<UIMenuBase> menu = o.AddComponent<UIMenuBase>();
        // Listening begins before the controller starts, so the hides and the show it performs at
        // start are recorded as well.
        Listen(menu);
        return menu;
    }
    void Listen(const Ref<UIMenuBase>& menu) {
        menu->onShow.AddListener([this](const std::string& n) { events.push_back("show " + n); });
        menu->onHide.AddListener([this](const std::string& n) { events.push_back("hide " + n); });
    }
    void StartController(const Ref<UIMenuBase>& defaultMenu = {}) {
        // A component added to an active root would start at once, without its default menu.
        // Switching the root off first delays the start until the field is set, and switching it
        // on again lets the controller find the menus already below it.
        root.SetActive(false);
        controller = root.AddComponent<UIMenusController>();
        controller->defaultMenu = defaultMenu;
        root.SetActive(true);
    }
    void ReleaseBack() {
        // The key change is only scripted here; the frame that follows lets the controller see it.
        keys->ReleaseKey(Key::Escape);
        world.Frame();
    }
    // Reads the menu's own switch, so a parent that is off does not make a menu count as hidden.
    static bool Shown(const Ref<UIMenuBase>& menu) { return menu->GetSceneObject().activeSelf(); }

    test::TestWorld world;
    std::shared_ptr<ScriptedTouchSource> keys = std::make_shared<ScriptedTouchSource>();
    // Created through world, which must therefore be declared above it.
    SceneObject& root = world.Create("UI");
    Ref<UIMenusController> controller;
    std::vector<std::string> events;
};

TEST_F(Menus, WithoutADefaultMenuEveryMenuStartsHidden) {
    const Ref<UIMenuBase> main = AddMenu("Main"), game = AddMenu("Game");
    StartController();
    // The hides follow the order in which the menus were added.
    EXPECT_THAT(events, ElementsAre("hide Main", "hide Game"));
    EXPECT_FALSE(Shown(main));
    EXPECT_FALSE(Shown(game));
    EXPECT_THAT(controller->popupStack, IsEmpty());
}

TEST_F(Menus, TheDefaultMenuIsShownBeforeTheOthersAreHidden) {
    const Ref<UIMenuBase> main = AddMenu("Main"), game = AddMenu("Game"), end = AddMenu("End");
    StartController(game);
    EXPECT_THAT(events, ElementsAre("show Game", "hide Main", "hide End"));
    EXPECT_TRUE(Shown(game));
    EXPECT_FALSE(Shown(main));
    EXPECT_FALSE(Shown(end));
    // Being shown at start puts the default menu on the stack like any other Show, so the back key
    // can reach it.
    EXPECT_THAT(controller->popupStack, ElementsAre(game));
}

// As content brings a UI to life: the controller on the root wakes before the menus below it.
TEST(LoadedMenus, TheControllerOfALoadedUiShowsItsDefaultMenuAndHidesTheOthersBeforeTheyWake) {
    test::TestWorld world;
    // The tree is built outside any scene, which leaves time to set the default menu before
    // AddRoot brings the whole tree to life.
    auto root = std::make_unique<SceneObject>("UI");
    const Ref<UIMenusController> controller = root->AddComponent<UIMenusController>();
    std::vector<Ref<UIMenuBase>> menus;
    for (const char* name : {"Main", "Game"}) {
        auto o = std::make_unique<SceneObject>(name);
        menus.push_back(o->AddComponent<UIMenuBase>());
        root->AdoptDetached(std::move(o));
    }
    controller->defaultMenu = menus[0];
    root->RecomputeActiveFlags();
    // Ownership of the root passes to the scene here, so the checks below go through the
    // references taken earlier.
    world.scene().AddRoot(std::move(root));
    EXPECT_TRUE(menus[0]->GetSceneObject().activeInHierarchy());
    EXPECT_FALSE(menus[1]->GetSceneObject().activeInHierarchy());
    EXPECT_THAT(controller->popupStack, ElementsAre(menus[0]));
    // This menu was switched off before it could wake, yet it joins the stack: the controller had
    // registered it all the same.
    menus[1]->Show();
    EXPECT_TRUE(menus[1]->IsActiveAndEnabled());
    EXPECT_THAT(controller->popupStack, ElementsAre(menus[0], menus[1]));
}

TEST_F(Menus, EveryMenuBelowTheRootIsRegisteredOnceDepthFirstInactiveOnesIncluded) {
    const Ref<UIMenuBase> own = root.AddComponent<UIMenuBase>();
    const Ref<UIMenuBase> main = AddMenu("Main");
    const Ref<UIMenuBase> options = AddMenu("Options", &main->GetSceneObject());
    SceneObject& closed = world.Create("Closed", &root.Node());
    closed.SetActive(false);
    const Ref<UIMenuBase> hidden = AddMenu("Hidden", &closed);
    const Ref<UIMenuBase> last = AddMenu("Last");
    StartController(main);
    // A menu on the root itself is included and comes first. Options precedes Hidden because a
    // menu's children are visited before its siblings, and Hidden is found although its parent is
    // off.
    EXPECT_THAT(controller->AllSubMenus(), ElementsAre(own, main, options, hidden, last));
    for (const Ref<UIMenuBase>& menu : controller->AllSubMenus())
        EXPECT_EQ(menu->menuController, controller) << menu->GetName();

    const Ref<UIMenuBase> late = AddMenu("Late");
    // Show works without registration, but the menu has no controller to report to and stays out
    // of the list.
    late->Show();
    EXPECT_EQ(controller->AllSubMenus().size(), 5u) << "menus added later are not registered";
    EXPECT_FALSE(late->menuController.IsSet());
}

TEST_F(Menus, AMenuWithoutAnimatorAppearsAndDisappearsAtOnceAndRaisesItsName) {
    const Ref<UIMenuBase> pause = AddMenu("Pause");
    SceneObject& extra = world.Create("Extra", &root.Node());
    pause->toEnableOnShow = Ref<SceneObject>(extra);
    StartController();
    // Switched off after the start so that the change made by Show can be seen.
    extra.SetActive(false);
    events.clear();

    pause->Show();
    EXPECT_TRUE(Shown(pause));
    EXPECT_TRUE(extra.activeSelf());
    pause->Hide();
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(extra.activeSelf()) << "toEnableOnShow is only ever switched on";
    EXPECT_THAT(events, ElementsAre("show Pause", "hide Pause"));
}

TEST_F(Menus, AMenuShownTwiceIsStackedTwiceAndOneHideRemovesBoth) {
    const Ref<UIMenuBase> a = AddMenu("A"), b = AddMenu("B");
    StartController();
    a->Show();
    b->Show();
    a->Show();
    EXPECT_THAT(controller->popupStack, ElementsAre(a, b, a));
    // Hide takes out every entry of the menu, not just the topmost: a, b, a becomes b.
    a->Hide();
    EXPECT_THAT(controller->popupStack, ElementsAre(b));
}

TEST_F(Menus, HidingAHiddenMenuRaisesItsHideAgainAndLeavesItHidden) {
    const Ref<UIMenuBase> a = AddMenu("A");
    const Ref<AnimationDriver> animator = a->GetSceneObject().AddComponent<AnimationDriver>();
    animator->AddParameter("Show", AnimParameterType::Trigger);
    animator->AddParameter("Hide", AnimParameterType::Trigger);
    a->animator = animator;
    StartController();
    // The controller's hide at start has only set the trigger. With a Hide animation the object
    // stays on until DisableNow is called.
    ASSERT_TRUE(Shown(a)) << "an active menu with a Hide animation plays it out";
    a->DisableNow();
    // The start has already raised one hide and may have logged; clearing both limits the checks
    // below to the second Hide.
    events.clear();
    world.log().Clear();
    a->Hide();
    EXPECT_THAT(events, ElementsAre("hide A"));
    EXPECT_FALSE(Shown(a));
    EXPECT_THAT(world.log().Lines(), IsEmpty()) << "an animator that is off offers no trigger";
}

TEST_F(Menus, AMenuWithoutControllerStillShowsAndHides) {
    SceneObject& o = world.Create("Loose");
    const Ref<UIMenuBase> loose = o.AddComponent<UIMenuBase>();
    Listen(loose);
    // Hiding first means the check after Show sees the menu switched back on rather than left in
    // its initial state.
    loose->Hide();
    loose->Show();
    EXPECT_TRUE(Shown(loose));
    EXPECT_THAT(events, ElementsAre("hide Loose", "show Loose"));
}

TEST_F(Menus, AnInteractionIsRaisedWithTheMenuNameAndItsId) {
    const Ref<UIMenuBase> shop = AddMenu("Shop");
    std::vector<std::string> seen;
    shop->onInteraction.AddListener(
        [&](const std::string& menu, const std::string& id) { seen.push_back(menu + ":" + id); });
    shop->OnInteraction("buy");
    EXPECT_THAT(seen, ElementsAre("Shop:buy"));
}

// The animator on the menu's own object, with the triggers it declares.
struct AnimationCase {
    const char* name;
    std::vector<const char*> triggers;
    bool activeAfterHide; // the hide animation ends the menu through DisableNow
};

TEST_F(Menus, TheShowAndHideTriggersPlayWhenTheAnimatorHasThem) {
    const std::vector<AnimationCase> cases = {
        {"no triggers", {}, false},
        {"show only", {"Show"}, false},
        {"show and hide", {"Show", "Hide"}, true},
    };
    // Started with no menus below it, so those made in the loop are not registered and need
    // SetMenuController to take part in the stack.
    StartController();
    for (const AnimationCase& c : cases) {
        const Ref<UIMenuBase> menu = AddMenu(c.name);
        const Ref<AnimationDriver> animator = menu->GetSceneObject().AddComponent<AnimationDriver>();
        for (const char* trigger : c.triggers)
            animator->AddParameter(trigger, AnimParameterType::Trigger);
        menu->animator = animator;
        menu->SetMenuController(controller);
        // HasParameter is asked first, so IsTriggerSet is not called for a trigger the animator
        // does not declare.
        const auto has = [&](const char* t) {
            return animator->HasParameter(t) && animator->IsTriggerSet(t);
        };

        menu->Show();
        EXPECT_TRUE(Shown(menu)) << c.name;
        EXPECT_EQ(has("Show"), !c.triggers.empty()) << c.name;
        menu->Hide();
        // With "show only" there is no hide animation to wait for, so the object goes off at once,
        // just as without triggers. With both, Hide sets its trigger and leaves the object on.
        EXPECT_EQ(Shown(menu), c.activeAfterHide) << c.name;
        EXPECT_FALSE(has("Show")) << c.name << ": the hide resets the show trigger";
        EXPECT_EQ(has("Hide"), c.activeAfterHide) << c.name;
        EXPECT_THAT(controller->popupStack, IsEmpty()) << c.name << ": out of the stack while it animates";
        // A second round, begun while the hide is still pending, shows that a menu can be brought
        // back midway and that DisableNow completes the next hide.
        if (c.activeAfterHide) {
            menu->Show();
            EXPECT_FALSE(has("Hide")) << c.name << ": the show resets the hide trigger";
            menu->Hide();
            menu->DisableNow();
            EXPECT_FALSE(Shown(menu)) << c.name;
        }
    }
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

// Menus shown in order, each accepting the back key or not.
struct BackCase {
    const char* name;
    std::vector<bool> hideOnBack; // per menu, in the order shown
    std::vector<bool> shownAfter;
};

TEST_F(Menus, ABackKeyReleaseHidesTheTopmostMenuThatAcceptsIt) {
    // One release closes at most one menu. The search runs from the latest shown downwards and
    // passes over those that refuse: with {true, false} the earlier menu closes beneath the later
    // one, and with {true, true} the later one closes and the earlier stays.
    const std::vector<BackCase> cases = {
        {"empty stack", {}, {}},
        {"the later refuses", {true, false}, {false, true}},
        {"both accept", {true, true}, {true, false}},
        {"none accepts", {false, false}, {true, true}},
    };
    StartController();
    for (const BackCase& c : cases) {
        std::vector<Ref<UIMenuBase>> shown;
        for (const bool accepts : c.hideOnBack) {
            shown.push_back(AddMenu(c.name));
            shown.back()->SetMenuController(controller);
            shown.back()->hideOnBack = accepts;
            shown.back()->Show();
        }
        ReleaseBack();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(Shown(shown[i]), c.shownAfter[i]) << c.name << ", menu " << i;
            // Takes the remaining menus off the stack, so the next case starts with an empty one.
            shown[i]->Hide();
        }
    }
}

TEST_F(Menus, OnlyAReleaseOfTheBackKeyCounts) {
    const Ref<UIMenuBase> a = AddMenu("A");
    a->hideOnBack = true;
    StartController(a);
    // Neither the frame of the press nor the next one, with the key still down, may close the
    // menu.
    keys->PressKey(Key::Escape);
    world.Frame();
    EXPECT_TRUE(Shown(a));
    world.Frame();
    EXPECT_TRUE(Shown(a));
    ReleaseBack();
    EXPECT_FALSE(Shown(a));
}

} // namespace
