// The simulated video ad of the real game scene: the ads front end shows it through the fake provider,
// and its buttons, pressed by a finger, end it with their result.

#include "game/flow/CoreController.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/support/Scenario.h"
#include "toolkit/Ads/AdsController.h"
#include "toolkit/Ads/UIFakeVideoAd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Toolkit::Ads::AdResult;
using Toolkit::Ads::AdsController;
using Toolkit::Ads::UIFakeVideoAd;

class FakeVideoAdContent : public ::testing::Test {
protected:
    void SetUp() override {
        ads = s.world().scene().Find("Services")->GetComponent<AdsController>();
        ad = s.world().scene().Find("UI")->FindChild("FakeVideoAd")->GetComponent<UIFakeVideoAd>();
        canvas = s.world().scene().Find("UI")->GetComponent<engine::UiCanvas>();
    }

    engine::SceneObject& Part(const std::string& path) const {
        engine::SceneObject* part = ad->GetSceneObject().FindChild(path);
        if (!part) throw std::logic_error("no " + path + " in the simulated ad");
        return *part;
    }
    // An element's centre in screen pixels.
    engine::Vec2 OnScreen(engine::SceneObject& part) const {
        return part.GetComponent<engine::UiRect>()->GetWorldRect().Center() * canvas->ScaleFactor();
    }
    void TapOn(engine::SceneObject& part) {
        s.touches().Tap(OnScreen(part));
        s.Frames(3);
    }
    void ShowAd() {
        ads->ShowVideoAd(Toolkit::Ads::MakeAdCallback([this](AdResult r) { results.push_back(r); }));
        s.Frames(1);
    }

    test::Scenario s;
    engine::Ref<AdsController> ads;
    engine::Ref<UIFakeVideoAd> ad;
    engine::Ref<engine::UiCanvas> canvas;
    std::vector<AdResult> results;
};

TEST_F(FakeVideoAdContent, IsHiddenAtStartAndShownByTheAdsFrontEnd) {
    ASSERT_TRUE(ads.alive());
    ASSERT_TRUE(ad.alive());
    EXPECT_FALSE(ad->Showing());
    ShowAd();
    EXPECT_TRUE(ad->Showing());
    EXPECT_TRUE(ad->GetSceneObject().activeInHierarchy());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Part("Finish").activeSelf()) << "the close button waits for the ad's length";
    ASSERT_TRUE(ad->gaugeImage.alive());
    EXPECT_LT(ad->gaugeImage->FillAmount(), 0.1f);
}

// Each button, tapped by a finger, ends the ad with its result and hides it.
TEST_F(FakeVideoAdContent, ItsButtonsTappedReportTheirResultAndHideIt) {
    struct Case {
        const char* button;
        float waitSeconds; // real time before the tap
        AdResult result;
    };
    const Case cases[] = {
        {"Skip", 0, AdResult::Skipped},
        {"Finish", 5.1f, AdResult::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        results.clear();
        ShowAd();
        if (c.waitSeconds > 0) s.RunFor(c.waitSeconds);
        ASSERT_TRUE(Part(c.button).activeInHierarchy());
        TapOn(Part(c.button));
        EXPECT_EQ(results, std::vector<AdResult>{c.result});
        EXPECT_FALSE(ad->Showing());
    }
}

// The ad covers the screen: a tap on the main menu's start button while it is on does not start a game.
TEST_F(FakeVideoAdContent, TakesTheTouchesOfTheScreensBelowIt) {
    ShowAd();
    engine::SceneObject& play = *s.world().scene().Find("UI")->FindChild("MainMenu/PlayButton");
    ASSERT_TRUE(play.activeInHierarchy());
    TapOn(play);
    EXPECT_EQ(s.core().GameStateMachine.CurrentState(), &s.core().GS_WARMUP);
    EXPECT_TRUE(ad->Showing());
    EXPECT_TRUE(results.empty());
}

} // namespace
