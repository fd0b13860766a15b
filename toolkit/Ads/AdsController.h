#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Ads/AdResult.h"
#include "toolkit/Ads/IAdsProvider.h"

namespace Toolkit::Ads {

// The one entry point for ads. Every video request ends with exactly one call of its callback,
// also when no ad can be shown: failures report Failed at once, inside the request.
class AdsController : public engine::Component {
    RF_OBJECT(AdsController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("provider", provider);
    }

    // An interstitial video ad.
    void ShowVideoAd(AdCallback callback);
    void ShowRewardedAd(AdCallback callback);
    bool RewardedVideoReady() const;
    bool BannerReady() const;
    void ShowBanner();
    void HideBanner();

    // Whether a provider is set; without one an error is logged and the callback told Failed.
    bool CheckProvider(AdCallback& callback) const;
    bool CheckProvider() const;

    engine::Ref<IAdsProvider> provider; // may be empty
};

} // namespace Toolkit::Ads
