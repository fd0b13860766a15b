#pragma once

#include <unordered_map>

#include "game/flow/AppController.h"
#include "platform/core/Callback.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"
#include "platform/ui/UiRect.h"
#include "toolkit/UI/UIIncrementableCounter.h"
#include "toolkit/UI/UIMoveToTarget.h"
#include "toolkit/core/SFX.h"

// The player's coin total on the HUD, and every coin win animated: one coin per coin won pops up over
// the point the coins came from (the first exactly over it, the others scattered around it) and flies to
// the counter. The coins of a win leave one after another, spread over a bounded time, and a later win
// waits behind the coins still queued. The total itself comes from the saved data.
class UICoins : public engine::Component {
    RF_OBJECT(UICoins)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("coinsCounter", coinsCounter);
        v("poppingCurrencyTemplate", poppingCurrencyTemplate);
        v("currencyTargetPos", currencyTargetPos);
        v("poppingCont", poppingCont);
        v("minPoppinCoinDT", minPoppinCoinDT);
        v("maxPoppingCoinGroupDuration", maxPoppingCoinGroupDuration);
        v("maxPoppingCoinGroupDelta", maxPoppingCoinGroupDelta);
        v("collectCoinSFX", collectCoinSFX);
        v("collectCoinDoneSFX", collectCoinDoneSFX);
    }

    // Called once by the UI root when it is created.
    void Setup(engine::Ref<AppController> app);
    void RefreshCurrency();
    void OnWinCurrency(int count, engine::Ref<engine::SceneObject> from);
    // One coin: waits `delay` s of game time (0: until the next frame), then pops and flies. The start
    // point is taken at once, so a source destroyed meanwhile changes nothing; without a live source the
    // coin pops at its container's origin.
    engine::TimedRoutine PopCoin(float delay, engine::Ref<engine::SceneObject> from, engine::Vec3 delta);

    engine::Ref<Toolkit::UI::UIIncrementableCounter> coinsCounter;
    engine::Ref<Toolkit::UI::UIMoveToTarget> poppingCurrencyTemplate; // the flying coin
    engine::Ref<engine::UiRect> currencyTargetPos;                    // where the coins fly to
    engine::Ref<engine::SceneObject> poppingCont;                     // parent of the flying coins
    float minPoppinCoinDT = 0.1f;          // s between the coins of a win; the largest interval
    float maxPoppingCoinGroupDuration = 1; // s over which the coins of one win are spread, at most
    engine::Vec3 maxPoppingCoinGroupDelta; // largest world offset of a coin's start, per axis
    Toolkit::SFX collectCoinSFX;           // once per win; may be empty
    Toolkit::SFX collectCoinDoneSFX;       // when a coin arrives; may be empty

    engine::Ref<AppController> appController;
    float nextPoppingCoinMinTime = 0; // game-clock time before which no further coin may leave

private:
    engine::Vec3 RandomDelta() const;
    // The arrival sound belongs to this popping only: a coin the pool hands out again starts bare.
    void ListenForArrival(const engine::Ref<Toolkit::UI::UIMoveToTarget>& coin);
    void OnCoinArrived();

    std::unordered_map<engine::Ref<Toolkit::UI::UIMoveToTarget>, engine::ListenerId> arrivalListeners_;
};
