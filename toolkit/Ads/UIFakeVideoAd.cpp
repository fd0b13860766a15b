#include "toolkit/Ads/UIFakeVideoAd.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::Ads {

RF_OBJECT_IMPL(UIFakeVideoAd)

bool UIFakeVideoAd::Showing() const {
    return GetSceneObject().activeSelf();
}

void UIFakeVideoAd::Show(AdCallback request) {
    if (Showing() && callback.HasListeners()) {
        engine::Debug::LogWarning("A simulated ad is already on screen", this);
        request.Invoke(AdResult::Failed);
        return;
    }
    GetSceneObject().SetActive(true);
    callback = std::move(request);
    startTime = engine::Time::UnscaledNow();
    if (gaugeImage.alive()) gaugeImage->SetFillAmount(0);
    ShowProgress();
    onShow.Invoke();
}

void UIFakeVideoAd::Update() {
    ShowProgress();
}

float UIFakeVideoAd::RunFraction() const {
    // An ad without length has run it at once, rather than dividing by zero.
    if (duration <= 0) return 1;
    return (engine::Time::UnscaledNow() - startTime) / duration;
}

float UIFakeVideoAd::Progress() const {
    return engine::Mathf::Clamp01(RunFraction());
}

void UIFakeVideoAd::ShowProgress() {
    const float fraction = RunFraction();
    if (gaugeImage.alive()) gaugeImage->SetFillAmount(fraction);
    if (finishButton.alive()) finishButton->SetActive(fraction >= 1);
}

void UIFakeVideoAd::Finish() {
    End(AdResult::Finished);
}

void UIFakeVideoAd::Skip() {
    if (!canSkip) return;
    End(AdResult::Skipped);
}

// The requester is told last, after the ad has hidden, so that it may show the next ad at once;
// the callback is taken first, so that a second press reports nothing more.
void UIFakeVideoAd::End(AdResult result) {
    AdCallback requester = std::move(callback);
    callback = AdCallback();
    GetSceneObject().SetActive(false);
    onHide.Invoke();
    requester.Invoke(result);
}

} // namespace Toolkit::Ads
