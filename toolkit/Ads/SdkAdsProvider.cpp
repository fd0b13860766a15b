/*
 * Answers video requests with Failed inside the call, so the callback runs before the Show call
 * returns.
 */
#include "toolkit/Ads/SdkAdsProvider.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Ads {

RF_OBJECT_IMPL(SdkAdsProvider)

void SdkAdsProvider::ShowInterstitialAd(AdCallback callback) {
    callback.Invoke(AdResult::Failed);
}

void SdkAdsProvider::ShowRewardedAd(AdCallback callback) {
    callback.Invoke(AdResult::Failed);
}

} // namespace Toolkit::Ads
