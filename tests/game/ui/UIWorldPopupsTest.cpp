// Pop-ups over the arena on the real game: the player's gains add up over its runner, losses and
// deliveries get their own, nothing shows for no change, and a pop-up stays inside the view.

#include "game/ui/UIWorldPopups.h"
#include "game/flow/GameEvents.h"
#include "game/princess/Princess.h"
#include "game/ui/UIWorldPopup.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ArenaPopups : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is looked up before the level starts, and a missing one ends the setup
        // here instead of failing later on a null pointer.
        container = s.world().scene().Find("UI")->FindChild("CoreGame/WorldPopups");
        ASSERT_NE(container, nullptr);
        steps::StartWithStillAIs(s, 0);
    }
    // The pop-ups showing, as "text@target".
    std::vector<std::string> Shown() const {
        // Passing false leaves inactive pop-ups out, so one that has finished does not count. The
        // list keeps the children's order, which the tests rely on.
        std::vector<std::string> shown;
        for (const engine::Ref<UIWorldPopup>& p : container->GetComponentsInChildren<UIWorldPopup>(false))
            shown.push_back(p->text->text + "@" + (p->Target().alive() ? p->Target()->GetName() : "none"));
        return shown;
    }
    GameEvents& Events() { return GameEvents::Of(s.world().scene()); }

    test::Scenario s;
    engine::SceneObject* container = nullptr;
};

} // namespace

TEST_F(ArenaPopups, GainsAddUpOverThePlayersRunner) {
    Character& me = steps::PlayerRunner(s);
    const std::string over = me.mover->GetName();
    // A pick-up carries no amount and counts as one. The second comes three frames later, while
    // the first pop-up still shows, so both share a single "+2" instead of two separate "+1"s.
    Events().onPickUp.Invoke({engine::Ref<Character>(me), {}});
    s.Frames(3);
    Events().onPickUp.Invoke({engine::Ref<Character>(me), {}});
    s.Frames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"+2@" + over});
    s.RunFor(2);
    EXPECT_TRUE(Shown().empty()) << "gone after its lifetime";
    // The earlier pop-up has gone by now, so this gain starts from one again and does not make
    // "+3".
    Events().onPickUp.Invoke({engine::Ref<Character>(me), {}});
    s.Frames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"+1@" + over}) << "a new count after a pause";
}

TEST_F(ArenaPopups, LossesDeliveriesAndNothingElse) {
    Character& me = steps::PlayerRunner(s);
    const engine::Ref<Character> rival = s.core().AllAIs.front()->character;
    // The first character takes from the second, so the player loses 3. The next three events must
    // leave no trace: a loss of zero, a rival's pick-up and a delivery of zero, whose last field
    // is not shown either.
    Events().onSteal.Invoke({rival, engine::Ref<Character>(me), 3});
    Events().onFoodLost.Invoke({engine::Ref<Character>(me), 0});
    Events().onPickUp.Invoke({rival, {}});
    Events().onDelivery.Invoke({rival, rival->princess, 0, 2});
    s.Frames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"-3@" + me.mover->GetName()})
        << "the rival's own gains, an empty delivery and a loss of nothing show nothing";
    Events().onDelivery.Invoke({rival, rival->princess, 7, 0});
    s.Frames(1);
    const std::vector<engine::Ref<UIWorldPopup>> popups =
        container->GetComponentsInChildren<UIWorldPopup>(false);
    // The loss from two frames ago is still up, so the new delivery is the second child. The size
    // is asserted first because the next line indexes into the list.
    ASSERT_EQ(popups.size(), 2u);
    const UIWorldPopup& delivery = *popups[1];
    EXPECT_EQ(delivery.text->text, "+7");
    // Deliveries hang over the receiving princess's food display and not over the runner who
    // brought them, and they show for rivals too.
    EXPECT_EQ(delivery.Target(), rival->princess->foodCanvas);
    // The first AI plays for team 1, so its delivery takes that team's colour.
    const engine::Colour team = s.core().def->teams[1].color;
    EXPECT_NEAR(delivery.text->colour.r, team.r, 1e-3f);
    EXPECT_NEAR(delivery.text->colour.g, team.g, 1e-3f);
    EXPECT_NEAR(delivery.text->colour.b, team.b, 1e-3f);
}

TEST(UIWorldPopup, StaysInsideTheViewAndBelowTheHud) {
    test::TestWorld world;
    const engine::Ref<UIWorldPopup> popup = world.CreateWith<UIWorldPopup>("Popup");
    popup->margin = 20;
    popup->topReserved = 0.1f;
    // The centre stays half the pop-up plus the margin away from each edge: 100 + 20 = 120 and
    // 1000 - 120 = 880 across, 50 + 20 = 70 at the bottom. At the top the reserved tenth comes off
    // as well: 2000 - 200 - 70 = 1730.
    const engine::Vec2 size{1000, 2000}, half{100, 50};
    const struct {
        const char* what;
        engine::Vec3 viewport;
        bool shown;
        engine::Vec2 at;
    } cases[] = {
        {"in the middle", {0.5f, 0.5f, 5}, true, {500, 1000}},
        {"off the left edge", {-0.2f, 0.5f, 5}, true, {120, 1000}},
        {"at the right edge", {1, 0.5f, 5}, true, {880, 1000}},
        {"under the HUD", {0.5f, 0.97f, 5}, true, {500, 1730}},
        {"below the view", {0.5f, -1, 5}, true, {500, 70}},
        {"behind the camera", {0.5f, 0.5f, -5}, false, {}},
    };
    for (const auto& c : cases) {
        engine::Vec2 at;
        ASSERT_EQ(popup->Place(c.viewport, size, half, at), c.shown) << c.what;
        // A point behind the camera has no position worth checking, so the row ends at the
        // refusal.
        if (!c.shown) continue;
        EXPECT_NEAR(at.x, c.at.x, 0.01f) << c.what;
        EXPECT_NEAR(at.y, c.at.y, 0.01f) << c.what;
    }
}
