// The progression events of real levels, played headless on the game's content, as the analytics
// back end receives them.

#include "game/flow/AnalyticsController.h"
#include "game/flow/ScoreController.h"
#include "platform/services/AnalyticsBackend.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/core/VersionUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::ProgressionEvent;
using engine::ProgressionStatus;
using ::testing::ElementsAre;

// Plays levels in a Scenario while a recording back end stands in the analytics slot. A test adds
// the controller, plays a level, may end it with Fill, and then compares the recorded calls.
// Events pile up over the whole test, so those that compare a second round clear them first.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<engine::RecordingAnalyticsBackend>();
        // Keeps a plain pointer for the checks, since ownership moves to the back end slot on the
        // next line.
        calls = recording.get();
        engine::AnalyticsBackend::SetInstance(std::move(recording));
        // Each test makes its own controller, so the one the game scene holds steps aside.
        if (engine::SceneObject* own = s.world().scene().Find("Analytics"))
            engine::Scene::DestroyImmediate(*own);
        // Both endings note the score as they fire, so Fill can return it whichever team was
        // filled.
        s.core().onGameWon.AddListener([this] { scoreAtEnd = s.core().scoreController->Score(); });
        s.core().onGameOver.AddListener([this] { scoreAtEnd = s.core().scoreController->Score(); });
    }
    // The slot is static; emptying it keeps this recording from the next test.
    void TearDown() override { engine::AnalyticsBackend::SetInstance(nullptr); }

    // The controller as the game scene holds it, through its first frame.
    engine::Ref<AnalyticsController> AddController(bool withVersion = true) {
        // Connects the app and, if wanted, the version record before the first frame runs, because
        // that frame is when the controller reads them and sends its opening calls.
        const engine::Ref<AnalyticsController> analytics =
            s.world().CreateWith<AnalyticsController>("Analytics");
        analytics->app = s.world().scene().Find("App")->GetComponent<AppController>();
        if (withVersion)
            analytics->versionData = Toolkit::VersionUtils::GetVersionData(s.world().ContentDatabase());
        s.Frames(1);
        return analytics;
    }

    // The team's princess full at once: victory for team 0, game over for the others. Gives the
    // score as the level had it when it ended.
    std::int64_t Fill(int team) {
        // -1 remains if neither end event fires, so a level that didn't end can't pass for one
        // with a score.
        scoreAtEnd = -1;
        Princess& princess = *s.core().AllPrincess[static_cast<std::size_t>(team)];
        princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
        return scoreAtEnd;
    }

    // Warms up the level, starts it and then holds the AIs still; the level is left running for
    // the test to end with Fill.
    void Play(std::int64_t levelIdx) {
        s.Warmup(levelIdx);
        s.Go();
        steps::HoldTheAIsStill(s);
    }

    test::Scenario s;
    engine::RecordingAnalyticsBackend* calls = nullptr; // owned by the back end slot
    std::int64_t scoreAtEnd = -1;
};

TEST_F(Analytics, OnItsFirstFrameStartsTheSocialNetworkAndSendsTheBuildVersion) {
    AddController();

    EXPECT_EQ(calls->socialNetworkInitialisations, 1);
    EXPECT_THAT(calls->buildVersions, ElementsAre("0.1"));
    EXPECT_TRUE(calls->events.empty());
}

// A missing record costs the build version and one warning, while the social network is still
// started.
TEST_F(Analytics, WithoutAVersionRecordNoBuildVersionIsSent) {
    AddController(false);

    EXPECT_EQ(calls->socialNetworkInitialisations, 1);
    EXPECT_TRUE(calls->buildVersions.empty());
    EXPECT_EQ(s.world().log().Count(engine::LogLevel::Warning,
                                    "AnalyticsController has no version record: no build version sent"),
              1u);
}

// Loading a level is not yet a start: the two start events, first the game and then the level,
// come with Go.
TEST_F(Analytics, AWarmupSendsNothingUntilThePlayerStarts) {
    AddController();
    s.Warmup(0);
    EXPECT_TRUE(calls->events.empty());

    s.Go();
    EXPECT_THAT(calls->events, ElementsAre(ProgressionEvent{ProgressionStatus::Start, "game", {}},
                                           ProgressionEvent{ProgressionStatus::Start, "level_1", {}}));
}

TEST_F(Analytics, AnEndedLevelSendsTheGameThenTheLevelWithTheScore) {
    const struct {
        std::int64_t levelIdx;
        int fullTeam;
        ProgressionStatus status;
        const char* level;
    } cases[] = {{0, 0, ProgressionStatus::Complete, "level_1"},
                 {0, 1, ProgressionStatus::Fail, "level_1"},
                 {steps::kThreeAITeamsLevel, 0, ProgressionStatus::Complete, "level_13"},
                 {steps::kThreeAITeamsLevel, 3, ProgressionStatus::Fail, "level_13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIdx << ", full team " << c.fullTeam);
        calls->events.clear();
        // The controller is added on the first pass and serves the later cases too; a second one
        // would send the events twice. The count isn't cleared with the events, so it tells
        // whether this has been done.
        if (!calls->socialNetworkInitialisations) AddController();
        Play(c.levelIdx);
        // Beyond 32 bits, so that only the low bits reach the analytics.
        s.core().scoreController->IncScore((std::int64_t{1} << 32) + 250, {}, ScoreType::DEFAULT_SCORE);

        const std::int64_t score = Fill(c.fullTeam);

        ASSERT_GE(score, (std::int64_t{1} << 32) + 250);
        // Keeps the low 32 bits: a score of exactly 4294967546, which is 2^32 + 250, would be sent
        // as 250.
        const auto low = static_cast<std::int32_t>(score);
        EXPECT_THAT(calls->events, ElementsAre(ProgressionEvent{ProgressionStatus::Start, "game", {}},
                                               ProgressionEvent{ProgressionStatus::Start, c.level, {}},
                                               ProgressionEvent{c.status, "game", low},
                                               ProgressionEvent{c.status, c.level, low}));
    }
}

TEST_F(Analytics, ReplayingALostLevelStartsTheSameLevelAgain) {
    AddController();
    Play(0);
    // Filling team 1 loses the level. Its events are then cleared, so what remains comes from the
    // replay, which again names level_1.
    Fill(1);
    calls->events.clear();

    Play(0);

    EXPECT_THAT(calls->events, ElementsAre(ProgressionEvent{ProgressionStatus::Start, "game", {}},
                                           ProgressionEvent{ProgressionStatus::Start, "level_1", {}}));
}

TEST_F(Analytics, TheLevelNumberIsTheIndexPlusOneInPlainDigits) {
    const engine::Ref<AnalyticsController> analytics = AddController();
    const struct {
        // The last index is above the 32-bit range, so the number has to be formed in 64 bits;
        // 999999 shows that no thousands separators are put in.
        std::int64_t levelIdx;
        const char* number;
    } cases[] = {{0, "1"}, {9, "10"}, {999999, "1000000"}, {4999999999, "5000000000"}};
    for (const auto& c : cases) {
        s.core().CurrentLevelIdx = c.levelIdx;
        EXPECT_EQ(analytics->GetLevelTrackingIndex(), c.number);
    }
}

TEST_F(Analytics, StopsListeningWhenDestroyed) {
    const engine::Ref<AnalyticsController> analytics = AddController();
    // The controller has already run its first frame and would be listening; after its destruction
    // a whole level start leaves no event.
    engine::Scene::DestroyImmediate(analytics->GetSceneObject());

    Play(0);

    EXPECT_TRUE(calls->events.empty());
}

} // namespace
