// The level's gameplay events on the real content: each moment is raised once, with who and how much,
// at the point of the game's own calls (the stack has changed, the princess has not eaten yet...).

#include "game/flow/GameEvents.h"
#include "platform/scene/UpdateHook.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ref;
using ::testing::ElementsAre;

// Writes every event as one line, with what the game shows at that moment.
class Recorder {
public:
    // Each listener captures this recorder by address and is tied to the scene object made here,
    // so the listeners last as long as that object does.
    explicit Recorder(test::Scenario& s) {
        owner_ = s.world().CreateWith<engine::UpdateHook>("Recorder");
        GameEvents& e = GameEvents::Of(s.world().scene());
        const engine::UpdateHook& o = *owner_;
        // The text is built while the event is being raised, so it pins down the order inside the
        // game: the burger must already be in flight and belong to the runner.
        e.onPickUp.Add(o, [this](const GameEvents::PickUp& p) {
            Write("pickup " + Team(p.runner) + " flying " +
                  std::to_string(p.runner->itemsCharacter->comingBurgers.size()) +
                  (p.item->curCharacter == p.runner ? " carried" : " free"));
        });
        e.onSteal.Add(o, [this](const GameEvents::Steal& p) {
            Write("steal " + Team(p.thief) + " from " + Team(p.victim) + " " + std::to_string(p.count));
        });
        e.onBump.Add(o, [this](const GameEvents::Bump& p) {
            Write("bump " + Team(p.winner) + " over " + Team(p.loser));
        });
        e.onStun.Add(o, [this](const GameEvents::Stun& p) {
            // to_string gives "1.500000", and the first three characters leave "1.5".
            Write("stun " + Team(p.runner) + " " + std::to_string(p.duration).substr(0, 3) +
                  (p.runner->bodyCharacterController->IsActiveAndEnabled() ? " driven" : " frozen"));
        });
        e.onFoodLost.Add(o, [this](const GameEvents::FoodLost& p) {
            Write("lost " + Team(p.runner) + " " + std::to_string(p.count));
        });
        e.onDelivery.Add(o, [this](const GameEvents::Delivery& p) {
            // The food is read from the princess herself, so a delivery raised after her meal
            // would show a number other than 0.
            Write("delivery " + Team(p.runner) + " landed " + std::to_string(p.landed) + " flying " +
                  std::to_string(p.flying) + " food " + std::to_string(p.princess->currentFood));
        });
        e.onPrincessGrowth.Add(o, [this](const GameEvents::PrincessGrowth& p) {
            Write("growth " + std::to_string(p.princess->team->TeamIdx) + " ate " + std::to_string(p.eaten) +
                  " " + std::to_string(p.foodBefore) + "->" + std::to_string(p.food));
        });
        e.onComboStep.Add(o, [this](const GameEvents::ComboStep& p) {
            // The number in the text is compared with the event's own: "+2" without its sign reads
            // as 2. A difference adds " mismatch" and fails the exact comparison in the test.
            Write("combo " + std::to_string(p.step) + " " + p.princess->comboText->text +
                  (p.shown == std::stoi(p.princess->comboText->text.substr(1)) ? "" : " mismatch") +
                  (p.last ? " last" : ""));
        });
        e.onLevelEnd.Add(o, [this](const GameEvents::LevelEnd& p) {
            Write(std::string(p.won ? "won" : "lost") + " winner " +
                  (p.winner.alive() ? std::to_string(p.winner->team->TeamIdx) : "none"));
        });
    }

    std::vector<std::string> lines;
    Ref<engine::UpdateHook> owner_;

private:
    std::string Team(const Ref<Character>& runner) const {
        return runner.alive() ? "team" + std::to_string(runner->team->TeamIdx) : "dead";
    }
    void Write(std::string line) { lines.push_back(std::move(line)); }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override { steps::StartWithStillAIs(s); }

    test::Scenario s;
    // Declared after the scenario it needs and built before SetUp runs, so it also hears events
    // from the start of the level. Tests clear the lines once their own preparation is done.
    Recorder recorder{s};
};

TEST_F(Events, APickUpAndAStealNameTheRunnersAndTheCount) {
    Character& player = steps::PlayerRunner(s);
    Character& other = *s.core().AllCharacters[1];
    steps::GiveLandedBurgers(s, other, 3);
    recorder.lines.clear();
    steps::Touch(player, steps::MakeBurgers(s, 1, steps::BodyPosition(player) + engine::Vec3{0, 4, 0})[0]);
    // The touched item is the second of three, so it and the one above it change hands, hence the
    // count of 2.
    steps::Touch(player, other.itemsCharacter->itemsParts[1]);
    EXPECT_THAT(recorder.lines, ElementsAre("pickup team0 flying 1 carried", "steal team0 from team1 2"));
}

TEST_F(Events, ADeliveryIsRaisedBeforeThePrincessEatsThenHerGrowthAndEachComboStep) {
    Character& player = steps::PlayerRunner(s);
    steps::GiveLandedBurgers(s, player, 3);
    recorder.lines.clear();
    // Calls the drop directly instead of walking there, so no contact or steering can add lines of
    // its own.
    player.itemsCharacter->OnDropItem(s.core().CurrentDropZone[0]);
    s.RunFor(0.5f);
    // The first combo step comes before the growth, both at the delivery; the other two follow
    // during the half second.
    EXPECT_THAT(recorder.lines, ElementsAre("delivery team0 landed 3 flying 0 food 0", "combo 0 +1",
                                            "growth 0 ate 3 0->3", "combo 1 +2", "combo 2 +3 last"));
}

TEST_F(Events, ABumpStunsTheLoserAndThrowsOffItsFood) {
    Character& player = steps::PlayerRunner(s);
    Character& other = *s.core().AllCharacters[1];
    steps::GiveLandedBurgers(s, player, 1);
    steps::GiveLandedBurgers(s, other, 2);
    recorder.lines.clear();
    // One burger against two makes the player the loser. No frame runs afterwards, so all three
    // events come from within this call, with the controller already off when the stun is raised.
    player.OnCollideCharacter(Ref<Character>(other));
    EXPECT_THAT(recorder.lines,
                ElementsAre("bump team1 over team0", "stun team0 1.5 frozen", "lost team0 1"));
}

TEST_F(Events, TheLevelsEndNamesItsWinner) {
    Princess& rival = *s.core().AllPrincess[1];
    recorder.lines.clear();
    // A full helping in one go ends the level within the call; the loss is the player's, as the
    // rival belongs to team 1.
    rival.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    std::vector<std::string> ends;
    for (const std::string& line : recorder.lines)
        if (line.starts_with("lost") || line.starts_with("won")) ends.push_back(line);
    // Lines about lost food begin with the same word and pass the filter too, so the match also
    // shows that no runner lost any.
    EXPECT_THAT(ends, ElementsAre("lost winner 1"));
}

TEST_F(Events, AListenerIsDroppedWithItsOwner) {
    // Only the owner goes; the recorder stays alive, so a listener that was still attached would
    // be seen writing.
    engine::Scene::DestroyImmediate(recorder.owner_->GetSceneObject());
    steps::GiveLandedBurgers(s, steps::PlayerRunner(s), 1);
    // The lines were not cleared in this test, so this also needs a start of the level that raises
    // no event.
    EXPECT_TRUE(recorder.lines.empty());
}

} // namespace
