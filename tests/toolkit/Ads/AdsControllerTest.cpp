/*
 * Checks what AdsController reports and logs for each kind of request, with providers that are
 * missing, destroyed, not ready or ready. AdsRig builds a controller with the wanted provider,
 * sends it a request and collects the results its callback receives. The tests compare those
 * results and the exact log lines right after the request, without running a frame. Where a
 * simulated ad is shown, the test ends it by hand and then expects the result.
 */
#include "toolkit/Ads/AdsController.h"

#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Ads/FakeAdsProvider.h"
#include "toolkit/Ads/SdkAdsProvider.h"
#include "toolkit/Ads/UIFakeVideoAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Toolkit::Ads {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The states a controller's provider can be in. None leaves the Ref unset, while Destroyed leaves
// it pointing at an object that is gone.
enum class Provider { None, Destroyed, FakeWithoutAds, FakeWithAds, Sdk };
enum class Request { Video, Rewarded, ShowBanner, HideBanner };

// Compared with the whole logged line, so it must match the controller's text exactly.
const char* const kNoProvider = "No video provider defined";

// An ads controller on its own object, with the provider a case asks for.
struct AdsRig {
    explicit AdsRig(test::TestWorld& world, Provider kind) {
        controller = world.CreateWith<AdsController>("Ads");
        switch (kind) {
        case Provider::None:
            break;
        case Provider::Destroyed:
            controller->provider = world.CreateWith<SdkAdsProvider>("Gone");
            // Destroyed after being assigned, so the controller still holds a Ref, but to a dead
            // provider. The requests must then behave as with no provider at all.
            engine::Scene::DestroyImmediate(controller->provider->GetSceneObject());
            break;
        case Provider::FakeWithoutAds:
            // Its two ad objects stay unset, which is what makes it not ready.
            controller->provider = world.CreateWith<FakeAdsProvider>("Fake");
            break;
        case Provider::FakeWithAds: {
            const engine::Ref<FakeAdsProvider> fake = world.CreateWith<FakeAdsProvider>("Fake");
            // The rig keeps the same Ref as the provider, so a test can look at the ad and finish
            // it. Each kind has its own object, so showing the wrong one is noticed.
            interstitial = fake->fakeVideoAdObj = HiddenAd(world, "Interstitial");
            rewarded = fake->fakeRewardedVideoAdObj = HiddenAd(world, "Rewarded");
            controller->provider = fake;
            break;
        }
        case Provider::Sdk:
            controller->provider = world.CreateWith<SdkAdsProvider>("Sdk");
            break;
        }
    }

    static engine::Ref<UIFakeVideoAd> HiddenAd(test::TestWorld& world, const std::string& name) {
        const engine::Ref<UIFakeVideoAd> ad = world.CreateWith<UIFakeVideoAd>(name);
        // Starts inactive, so an ad found showing later was put there by a request.
        ad->GetSceneObject().SetActive(false);
        return ad;
    }

    void Make(Request request) {
        // The callback holds a pointer to this rig, so the rig must stay in place for as long as
        // an ad may still report. Banner requests take no callback and leave results empty.
        const AdCallback report = MakeAdCallback([this](AdResult r) { results.push_back(r); });
        switch (request) {
        case Request::Video:
            controller->ShowVideoAd(report);
            break;
        case Request::Rewarded:
            controller->ShowRewardedAd(report);
            break;
        case Request::ShowBanner:
            controller->ShowBanner();
            break;
        case Request::HideBanner:
            controller->HideBanner();
            break;
        }
    }

    engine::Ref<AdsController> controller;
    engine::Ref<UIFakeVideoAd> interstitial;
    engine::Ref<UIFakeVideoAd> rewarded;
    std::vector<AdResult> results;
};

TEST(AdsController, EveryRequestLogsAndFailuresReportFailedAtOnce) {
    using R = Request;
    using P = Provider;
    // An empty result list arises in two ways: banner requests report nothing, and a ready fake
    // provider reports only when its ad ends. A missing provider is logged as an error, but one
    // that is not ready only as information.
    const struct {
        Provider provider;
        Request request;
        std::vector<AdResult> results; // reported within the request
        std::vector<std::string> info;
        std::vector<std::string> errors;
    } cases[] = {
        {P::None, R::Video, {AdResult::Failed}, {"ShowVideoAd"}, {kNoProvider}},
        {P::None, R::Rewarded, {AdResult::Failed}, {"ShowRewardedAd"}, {kNoProvider}},
        {P::None, R::ShowBanner, {}, {"ShowBanner"}, {kNoProvider}},
        {P::None, R::HideBanner, {}, {"HideBanner"}, {kNoProvider}},
        {P::Destroyed, R::Video, {AdResult::Failed}, {"ShowVideoAd"}, {kNoProvider}},
        {P::FakeWithoutAds,
         R::Video,
         {AdResult::Failed},
         {"ShowVideoAd", "Interstitial ad provider not ready"},
         {}},
        {P::FakeWithoutAds,
         R::Rewarded,
         {AdResult::Failed},
         {"ShowRewardedAd", "Rewarded ad provider not ready"},
         {}},
        {P::FakeWithAds, R::Video, {}, {"ShowVideoAd"}, {}},
        {P::FakeWithAds, R::Rewarded, {}, {"ShowRewardedAd"}, {}},
        {P::FakeWithAds, R::ShowBanner, {}, {"ShowBanner", "Banner ad provider not ready"}, {}},
        {P::FakeWithAds, R::HideBanner, {}, {"HideBanner"}, {}},
        {P::Sdk, R::Video, {AdResult::Failed}, {"ShowVideoAd", "Interstitial ad provider not ready"}, {}},
        {P::Sdk, R::Rewarded, {AdResult::Failed}, {"ShowRewardedAd", "Rewarded ad provider not ready"}, {}},
        {P::Sdk, R::ShowBanner, {}, {"ShowBanner", "Banner ad provider not ready"}, {}},
        {P::Sdk, R::HideBanner, {}, {"HideBanner"}, {}},
    };
    for (const auto& c : cases) {
        // Names the failing case by its enum values: "provider 3, request 1" is FakeWithAds with
        // Rewarded.
        SCOPED_TRACE(::testing::Message() << "provider " << static_cast<int>(c.provider) << ", request "
                                          << static_cast<int>(c.request));
        // A new world for each case, so neither objects nor log lines carry over.
        test::TestWorld world;
        AdsRig rig(world, c.provider);
        // Drops anything logged while the rig was built, since the lists below must match the
        // request's lines exactly.
        world.log().Clear();

        rig.Make(c.request);

        EXPECT_EQ(rig.results, c.results);
        EXPECT_EQ(world.log().Texts(LogLevel::Info), c.info);
        EXPECT_EQ(world.log().Texts(LogLevel::Error), c.errors);
    }
}

TEST(AdsController, AReadyFakeProviderPutsTheMatchingSimulatedAdOnScreen) {
    for (const Request request : {Request::Video, Request::Rewarded}) {
        test::TestWorld world;
        AdsRig rig(world, Provider::FakeWithAds);
        rig.Make(request);
        // Both ads are checked each time: the one asked for must show and the other must stay
        // hidden.
        EXPECT_EQ(rig.interstitial->Showing(), request == Request::Video);
        EXPECT_EQ(rig.rewarded->Showing(), request == Request::Rewarded);

        (request == Request::Video ? rig.interstitial : rig.rewarded)->Finish();
        // Exactly one result: a report made already when the ad appeared would show up here as a
        // second entry.
        EXPECT_THAT(rig.results, ElementsAre(AdResult::Finished));
    }
}

TEST(AdsController, ReadinessQuestionsLogNothing) {
    // Only the fake provider with its ads set has a rewarded video ready; the other four answer
    // no.
    const struct {
        Provider provider;
        bool rewardedReady;
    } cases[] = {
        {Provider::None, false},       {Provider::Destroyed, false}, {Provider::FakeWithoutAds, false},
        {Provider::FakeWithAds, true}, {Provider::Sdk, false},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        AdsRig rig(world, c.provider);
        world.log().Clear();
        EXPECT_EQ(rig.controller->RewardedVideoReady(), c.rewardedReady) << static_cast<int>(c.provider);
        EXPECT_FALSE(rig.controller->BannerReady()) << "no provider has banners";
        // Covers lines of all levels. Without a provider a request logs an error, but a readiness
        // question must stay silent.
        EXPECT_THAT(world.log().Lines(), IsEmpty());
    }
}

TEST(AdsController, ARequestWithoutListenersReportsToNobody) {
    test::TestWorld world;
    AdsRig rig(world, Provider::None);
    // An empty callback, so the failure has no one to reach. The call must still return normally
    // and log its error once.
    rig.controller->ShowVideoAd(AdCallback());
    EXPECT_EQ(world.log().Count(LogLevel::Error, kNoProvider), 1u);
}

} // namespace
} // namespace Toolkit::Ads
