/*
 * Stands between the game and the ad provider. A video request passes two gates, a provider being
 * set and that kind of ad being ready; failing either one invokes the callback with Failed before
 * the call returns. Past both, the callback moves to the provider, which then owes the result.
 * Banner calls carry no callback, so their failures are only logged.
 */
#include "toolkit/Ads/AdsController.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Ads {

RF_OBJECT_IMPL(AdsController)

bool AdsController::CheckProvider(AdCallback& callback) const {
    if (CheckProvider()) return true;
    callback.Invoke(AdResult::Failed);
    return false;
}

bool AdsController::CheckProvider() const {
    if (provider.alive()) return true;
    engine::Debug::LogError("No video provider defined");
    return false;
}

void AdsController::ShowVideoAd(AdCallback callback) {
    engine::Debug::Log("ShowVideoAd");
    if (!CheckProvider(callback)) return;
    if (provider->InterstitialReady()) {
        // The request now belongs to the provider; returning here keeps the Failed report below
        // from answering it as well.
        provider->ShowInterstitialAd(std::move(callback));
        return;
    }
    engine::Debug::Log("Interstitial ad provider not ready");
    callback.Invoke(AdResult::Failed);
}

void AdsController::ShowRewardedAd(AdCallback callback) {
    engine::Debug::Log("ShowRewardedAd");
    if (!CheckProvider(callback)) return;
    if (provider->RewardedReady()) {
        provider->ShowRewardedAd(std::move(callback));
        return;
    }
    engine::Debug::Log("Rewarded ad provider not ready");
    callback.Invoke(AdResult::Failed);
}

bool AdsController::RewardedVideoReady() const {
    // Asks without logging, unlike CheckProvider, so a missing provider simply reads as not ready.
    return provider.alive() && provider->RewardedReady();
}

bool AdsController::BannerReady() const {
    return provider.alive() && provider->BannerReady();
}

void AdsController::ShowBanner() {
    engine::Debug::Log("ShowBanner");
    if (!CheckProvider()) return;
    if (provider->BannerReady())
        provider->ShowBanner();
    else
        engine::Debug::Log("Banner ad provider not ready");
}

void AdsController::HideBanner() {
    engine::Debug::Log("HideBanner");
    // Readiness is not asked, so the call reaches the provider even while BannerReady is false.
    if (CheckProvider()) provider->HideBanner();
}

} // namespace Toolkit::Ads
