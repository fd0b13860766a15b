// The session around the game scene: its events file, and the level a bot replays after a game over.

#include "app/GameSession.h"
#include "game/flow/AppController.h"
#include "platform/ui/UiButton.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text after the last newline is dropped, so an event counts only once its line is complete:
// "a\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type from = 0;
    // The step also moves `from` to the start of the next line.
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', from = end + 1))
        lines.push_back(text.substr(from, end - from));
    return lines;
}

// Returns the value as raw JSON text, or nothing if the name is absent. From
// {"event":"warmup","level":0} it takes 0 for level, but "warmup" with its quotes for event, which
// is why the expected strings below carry quotes. It stops at the first comma or closing brace, or
// for an array at the first bracket, so it suits flat values only.
std::string Member(const std::string& line, const std::string& name) {
    const auto at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    // Skips the two quotes and the colon around the name.
    const auto from = at + name.size() + 3;
    const auto end = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
    return line.substr(from, end - from);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.Attach(*s.world().scene().FindRoot("Game"),
                                   {false, -1, s.dataFolder().File("ev")}, error))
            << error;
        app = s.world().scene().Find("App")->GetComponent<AppController>();
    }

    // Feeds the team's princess up to her maximum in one delivery, then runs a frame so the game
    // can act on it.
    void EndWithFullPrincess(int team) {
        Princess& princess = *s.core().AllPrincess[static_cast<std::size_t>(team)];
        princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
        s.Frames(1);
    }

    std::vector<std::string> Events() const { return Lines(s.dataFolder().Read("ev")); }

    GameSession session; // before the scenario: the scene's signals call into it until the end
    test::Scenario s;
    engine::Ref<AppController> app;
};

// The first Quit gives the opening warmup, Go the start, and the full princess the delivery and
// the game over; the second Quit must then warm up level 0 again with the same sections.
TEST_F(Session, AReplayAfterAGameOverWarmsUpTheSameSections) {
    app->Quit();
    s.Frames(1);
    app->Go();
    s.Frames(1);
    EndWithFullPrincess(1);
    app->Quit();
    s.Frames(1);

    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 5u) << s.dataFolder().Read("ev");
    const char* expected[] = {"\"warmup\"", "\"started\"", "\"delivery\"", "\"gameover\"", "\"warmup\""};
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(Member(events[i], "event"), expected[i]) << events[i];
    EXPECT_EQ(Member(events[3], "winner_team"), "1");
    EXPECT_EQ(Member(events[4], "level"), "0");
    EXPECT_EQ(Member(events[4], "sections"), Member(events[0], "sections"));
    // Two empty lists would also be equal, so the match above needs this to mean something.
    EXPECT_NE(Member(events[0], "sections"), "[]");
}

TEST_F(Session, ADeliveryNamesTheTeamTheCountAndThePrincesssFood) {
    app->Quit();
    app->Go();
    s.Frames(1);
    Princess& princess = *s.core().AllPrincess[1];
    princess.TakeAllFood(steps::FoodOutOfReach(s, 3));
    // The second delivery separates the two numbers: count is this delivery's 2, while food is the
    // running total, 3 + 2 = 5.
    princess.TakeAllFood(steps::FoodOutOfReach(s, 2));

    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 3u);
    const std::string& last = events.back();
    EXPECT_EQ(Member(last, "event"), "\"delivery\"");
    EXPECT_EQ(Member(last, "team"), "1");
    EXPECT_EQ(Member(last, "count"), "2");
    EXPECT_EQ(Member(last, "food"), "5");
    // The values depend on the run, so only their presence is checked.
    EXPECT_FALSE(Member(last, "frame").empty());
    EXPECT_FALSE(Member(last, "time").empty());
}

} // namespace

// The bot plays as a person would: it presses the screens' real buttons through the touch path, PLAY
// and then CONTINUE after a victory or RETRY after a game over.
TEST(SessionBot, PressesPlayThenTheEndScreensButton) {
    GameSession session;
    test::Scenario s;
    engine::SceneObject& game = *s.world().scene().FindRoot("Game");
    std::string error;
    ASSERT_TRUE(session.Attach(game, {true, -1, ""}, error)) << error;
    int plays = 0, continues = 0, retries = 0;
    // Listens to the buttons' own click signals, so a press counts only if it really reached the
    // button.
    const auto count = [&game](const char* button, int& presses) {
        game.FindChild(button)->GetComponent<engine::UiButton>()->onClick.AddListener(
            [&presses] { ++presses; });
    };
    count("UI/MainMenu/PlayButton", plays);
    count("UI/Victory/ContinueButton", continues);
    count("UI/GameOver/RetryButton", retries);

    // Gives up after 3600 frames, so a bot that gets stuck fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && continues + retries == 0; ++frame) {
        session.BeforeFrame();
        s.Frames(1);
    }

    EXPECT_EQ(plays, 1);
    ASSERT_EQ(continues + retries, 1);
    // The match may go either way: CONTINUE must lead on to level 1, RETRY must stay on level 0.
    EXPECT_EQ(s.core().CurrentLevelIdx, continues == 1 ? 1 : 0);
}
