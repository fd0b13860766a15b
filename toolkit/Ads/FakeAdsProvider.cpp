/*
 * Routes each kind of video request to its own simulated ad screen, which takes over the callback.
 */
#include "toolkit/Ads/FakeAdsProvider.h"

#include <utility>

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Ads {

RF_OBJECT_IMPL(FakeAdsProvider)

bool FakeAdsProvider::InterstitialReady() {
    return fakeVideoAdObj.alive();
}

void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) {
    // The screen is used unchecked, so InterstitialReady must have been true, as AdsController
    // ensures.
    fakeVideoAdObj->Show(std::move(callback));
}

bool FakeAdsProvider::RewardedReady() {
    return fakeRewardedVideoAdObj.alive();
}

void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
    fakeRewardedVideoAdObj->Show(std::move(callback));
}

} // namespace Toolkit::Ads
