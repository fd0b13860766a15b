#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/UiImage.h"
#include "toolkit/Ads/AdResult.h"

namespace Toolkit::Ads {

// A simulated full-screen video ad, so that ad flows can be played through without a network. Its
// object stays hidden until Show; the ad then runs for `duration` seconds of real time (it does not
// stop the game's time), after which its finish button appears. The finish and skip buttons call
// Finish and Skip; code and tests may call them directly.
class UIFakeVideoAd : public engine::Component {
    RF_OBJECT(UIFakeVideoAd)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("duration", duration);
        v("canSkip", canSkip);
        v("gaugeImage", gaugeImage);
        v("finishButton", finishButton);
        v("onShow", onShow);
        v("onHide", onHide);
    }
    template <class M>
    static void Methods(M& m) {
        m("Finish", &UIFakeVideoAd::Finish);
        m("Skip", &UIFakeVideoAd::Skip);
    }

    // Puts the ad on screen for this request. While an ad is already on screen for another request,
    // the new one is told Failed at once and the running ad goes on.
    void Show(AdCallback callback);
    // Ends the ad as watched: Finished to its requester, then the ad hides.
    void Finish();
    // Ends it as skipped when skipping is allowed; otherwise the ad stays and nobody is told.
    void Skip();

    // Fraction of the ad's length that has run, from 0 (clamped at 1); 1 for an ad without length.
    float Progress() const;
    bool Showing() const;

    void Update() override;

    float duration = 5;                            // s of real time before the finish button appears
    bool canSkip = false;                          // whether Skip is accepted
    engine::Ref<engine::UiImage> gaugeImage;       // optional progress bar
    engine::Ref<engine::SceneObject> finishButton; // shown once the ad has run its length
    engine::Signal<> onShow;                       // the ad came on screen: its content may animate in
    engine::Signal<> onHide;                       // the ad left the screen

    AdCallback callback; // whom to tell the result
    float startTime = 0; // unscaled clock time at which the ad was shown

private:
    float RunFraction() const;
    void ShowProgress();
    void End(AdResult result);
};

} // namespace Toolkit::Ads
