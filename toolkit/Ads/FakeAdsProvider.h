#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Ads/IAdsProvider.h"
#include "toolkit/Ads/UIFakeVideoAd.h"

namespace Toolkit::Ads {

// Shows simulated ads on screen; a kind of ad is ready exactly when its simulated screen is set.
// No banners.
class FakeAdsProvider : public IAdsProvider {
    RF_OBJECT(FakeAdsProvider)

public:
    template <class V>
    void Fields(V& v) {
        IAdsProvider::Fields(v);
        v("fakeVideoAdObj", fakeVideoAdObj);
        v("fakeRewardedVideoAdObj", fakeRewardedVideoAdObj);
    }

    bool InterstitialReady() override;
    void ShowInterstitialAd(AdCallback callback) override;
    bool RewardedReady() override;
    void ShowRewardedAd(AdCallback callback) override;

    engine::Ref<UIFakeVideoAd> fakeVideoAdObj;         // may be empty
    engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj; // may be empty
};

} // namespace Toolkit::Ads
