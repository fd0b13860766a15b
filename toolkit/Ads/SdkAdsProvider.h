#pragma once

#include <string>

#include "platform/scene/TypeInfo.h"
#include "toolkit/Ads/IAdsProvider.h"

namespace Toolkit::Ads {

// The provider for the ads SDK. The SDK itself is not called in this build: no ad is ever ready,
// every video request reports Failed at once, and there are no banners. The settings are kept with
// the scene for the SDK's sake; nothing here reads them.
class SdkAdsProvider : public IAdsProvider {
    RF_OBJECT(SdkAdsProvider)

public:
    template <class V>
    void Fields(V& v) {
        IAdsProvider::Fields(v);
        v("rewardedPlacementId", rewardedPlacementId);
        v("simplePlacementId", simplePlacementId);
        v("bannerPlacementId", bannerPlacementId);
        v("androidGameId", androidGameId);
        v("iosGameId", iosGameId);
        v("debugMode", debugMode);
    }

    bool InterstitialReady() override { return false; }
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override { return false; }
    void ShowRewardedAd(AdCallback callback) override;

    std::string rewardedPlacementId = "rewardedVideo";
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    std::string androidGameId;
    std::string iosGameId;
    bool debugMode = false;
};

} // namespace Toolkit::Ads
