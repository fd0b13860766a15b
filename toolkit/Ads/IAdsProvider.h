#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Ads/AdResult.h"

namespace Toolkit::Ads {

// Where ads come from: a simulated provider on the desktop, the ads SDK on a phone. A Show call
// that is accepted reports its result later, through the callback it was given.
class IAdsProvider : public engine::Component {
    RF_OBJECT(IAdsProvider)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
    }

    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    // Providers without banners keep these: never ready, showing and hiding do nothing.
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

} // namespace Toolkit::Ads
