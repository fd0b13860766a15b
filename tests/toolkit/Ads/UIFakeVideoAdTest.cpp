/*
 * Drives a simulated video ad through showing, progress, finishing and skipping, and checks what
 * its requester hears. Show starts the ad and takes a callback; frames advance the gauge by real
 * time; Finish, or an allowed Skip, closes the ad and delivers the result. The tests share one
 * hidden ad with a length of 5 s, and RunRealTime moves its clock by stepping the world.
 */
#include "toolkit/Ads/UIFakeVideoAd.h"

#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Toolkit::Ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A hidden simulated ad with its finish button and progress bar, and the results it reported.
class UIFakeVideoAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ad = world.CreateWith<UIFakeVideoAd>("FakeAd");
        finish = &world.Create("Finish", &ad->Node());
        ad->finishButton = engine::Ref<engine::SceneObject>(finish);
        ad->gaugeImage = world.CreateWith<engine::UiImage>("Gauge", &ad->Node());
        ad->duration = 5;
        ad->GetSceneObject().SetActive(false);
    }

    AdCallback Report() {
        return MakeAdCallback([this](AdResult r) { results.push_back(r); });
    }
    // Frames of a tenth of a second up to that much real time after now.
    void RunRealTime(float seconds) {
        const float end = engine::Time::UnscaledNow() + seconds;
        // The small tolerance absorbs rounding in the summed frame times. Without it 2.5 s could
        // take 26 frames instead of 25, and the gauge would read 0.52 rather than 0.5.
        while (engine::Time::UnscaledNow() < end - 1e-4f)
            world.Frame(0.1f);
    }

    test::TestWorld world;
    engine::Ref<UIFakeVideoAd> ad;
    engine::SceneObject* finish = nullptr;
    std::vector<AdResult> results;
};

TEST_F(UIFakeVideoAdTest, TheFinishButtonAppearsAfterTheAdsLengthOfRealTimeAndReportsFinished) {
    engine::Time::SetTimeScale(0); // a stopped game does not stop the ad
    ad->Show(Report());
    EXPECT_TRUE(ad->Showing());
    EXPECT_FALSE(finish->activeSelf());

    RunRealTime(2.5f);
    EXPECT_NEAR(ad->gaugeImage->FillAmount(), 0.5f, 1e-3f);
    RunRealTime(2.4f);
    EXPECT_FALSE(finish->activeSelf()) << "4.9 s into a 5 s ad";
    // This makes 5.1 s in total; the gauge must stop at 1 and not go on to 1.02.
    RunRealTime(0.2f);
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_FLOAT_EQ(ad->gaugeImage->FillAmount(), 1);
    EXPECT_THAT(results, IsEmpty());

    ad->Finish();
    EXPECT_THAT(results, ElementsAre(AdResult::Finished));
    EXPECT_FALSE(ad->Showing());
}

TEST_F(UIFakeVideoAdTest, SkipIsAcceptedOnlyWhenTheAdAllowsIt) {
    for (const bool canSkip : {false, true}) {
        results.clear();
        ad->canSkip = canSkip;
        ad->Show(Report());
        world.Frame();
        ad->Skip();
        EXPECT_EQ(ad->Showing(), !canSkip) << canSkip;
        EXPECT_EQ(results, canSkip ? std::vector<AdResult>{AdResult::Skipped} : std::vector<AdResult>{});
        // A refused skip leaves the ad up, and the next Show would then be turned down as Failed.
        if (ad->Showing()) ad->Finish();
    }
}

TEST_F(UIFakeVideoAdTest, EachRequestHearsExactlyOnce) {
    ad->Show(Report());
    std::vector<AdResult> second;
    ad->Show(MakeAdCallback([&](AdResult r) { second.push_back(r); }));
    EXPECT_THAT(second, ElementsAre(AdResult::Failed)) << "an ad is already on screen";
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "A simulated ad is already on screen"), 1u);

    ad->Finish();
    ad->Finish();
    // Skipping is allowed here so that only the closed ad can be the reason why Skip reports
    // nothing.
    ad->canSkip = true;
    ad->Skip();
    EXPECT_THAT(results, ElementsAre(AdResult::Finished)) << "the first request keeps its ad";
    EXPECT_THAT(second, ElementsAre(AdResult::Failed));
}

TEST_F(UIFakeVideoAdTest, ARequesterMayShowTheNextAdFromItsCallback) {
    // The callback calls Show while Finish is still running. Finish must therefore have closed the
    // first ad before it reports, or the nested Show would be refused, and it must not hide the ad
    // afterwards.
    ad->Show(MakeAdCallback([this](AdResult r) {
        results.push_back(r);
        ad->Show(Report());
    }));
    ad->Finish();
    EXPECT_TRUE(ad->Showing()) << "the next ad stays on screen";
    ad->Finish();
    EXPECT_THAT(results, ElementsAre(AdResult::Finished, AdResult::Finished));
    EXPECT_FALSE(ad->Showing());
}

TEST_F(UIFakeVideoAdTest, AnAdWithoutLengthCanBeFinishedAtOnce) {
    ad->duration = 0;
    ad->Show(Report());
    // No frame has run yet, so Show itself must reveal the button, and a length of zero must count
    // as complete rather than be divided by.
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_FLOAT_EQ(ad->Progress(), 1);
}

TEST_F(UIFakeVideoAdTest, ScreensHearTheAdComeAndGo) {
    std::vector<const char*> heard;
    ad->onShow.AddListener([&] { heard.push_back("show"); });
    ad->onHide.AddListener([&] { heard.push_back("hide"); });
    ad->Show(Report());
    ad->Finish();
    EXPECT_THAT(heard, ElementsAre("show", "hide"));
}

} // namespace
} // namespace Toolkit::Ads
