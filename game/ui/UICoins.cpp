#include "game/ui/UICoins.h"

#include <algorithm>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Quat.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/UI/UIUtils.h"

RF_OBJECT_IMPL(UICoins)

namespace {

// Largest in-tangent of the last key of a coin's horizontal curve: each coin bends differently at the end.
constexpr float kMaxEndTangent = 5;
// Coins that are destroyed rather than pooled leave their entry behind; dead entries go once there are
// this many.
constexpr std::size_t kListenerSweepSize = 64;

} // namespace

// The saved total is shown at once; the counter pulses when it is above 0.
void UICoins::Setup(engine::Ref<AppController> app) {
    appController = std::move(app);
    if (!appController.alive()) return;
    RefreshCurrency();
    if (coinsCounter.alive()) coinsCounter->Init(appController->GetCurrencies());
    appController->onCurrenciesChanged.AddListener(*this, [this] { RefreshCurrency(); });
    if (!appController->coreGame.alive()) return;
    appController->coreGame->currenciesController.onWinCurrencies.Add(
        *this,
        [this](int count, engine::Ref<engine::SceneObject> from) { OnWinCurrency(count, std::move(from)); });
}

// The counter counts to the new total with its own delay and duration while the coins fly.
void UICoins::RefreshCurrency() {
    if (coinsCounter.alive() && appController.alive())
        coinsCounter->SetTargetValue(appController->GetCurrencies());
}

void UICoins::OnWinCurrency(int count, engine::Ref<engine::SceneObject> from) {
    float dt = minPoppinCoinDT;
    if (count > 1)
        dt = std::clamp(maxPoppingCoinGroupDuration / static_cast<float>(count), 0.0f, minPoppinCoinDT);
    engine::Vec3 delta = engine::Vec3::Zero();
    for (int i = 0; i < count; ++i) {
        const float now = engine::Time::Now();
        const float wait = now < nextPoppingCoinMinTime ? nextPoppingCoinMinTime - now : 0.0f;
        StartRoutine(PopCoin(wait, from, delta));
        delta = RandomDelta();
        nextPoppingCoinMinTime = dt + wait + engine::Time::Now();
    }
    collectCoinSFX.Play(&Node());
}

engine::Vec3 UICoins::RandomDelta() const {
    const engine::Vec3& d = maxPoppingCoinGroupDelta;
    return {engine::Random::Range(-d.x, d.x), engine::Random::Range(-d.y, d.y),
            engine::Random::Range(-d.z, d.z)};
}

engine::TimedRoutine UICoins::PopCoin(float delay, engine::Ref<engine::SceneObject> from,
                                      engine::Vec3 delta) {
    const bool hasSource = from.alive();
    const engine::Vec3 source = hasSource ? from->Node().Position() : engine::Vec3::Zero();
    co_await engine::WaitSeconds{delay};
    if (!poppingCurrencyTemplate.alive()) co_return;
    engine::SceneNode* parent = poppingCont.alive() ? &poppingCont->Node() : nullptr;
    const engine::Ref<Toolkit::UI::UIMoveToTarget> coin = Toolkit::Pooling::PoolsManager::InstantiateTemplate(
        poppingCurrencyTemplate, parent, engine::Vec3::Zero(), engine::Quat::Identity(), false);
    if (!coin.alive()) co_return;
    std::vector<engine::Keyframe>& keys = coin->xCurve.keys;
    if (!keys.empty()) keys.back().inTangent = engine::Random::Range(0.0f, kMaxEndTangent);
    // Shown before it is placed: a new element takes its authored place when it first wakes, which would
    // undo a placement made while it slept. Nothing is drawn in between, and the flight started by the
    // activation reads its start only at the end of the frame.
    coin->GetSceneObject().SetActive(true);
    if (const engine::Ref<engine::UiRect> rect = coin->GetComponent<engine::UiRect>();
        hasSource && rect.alive())
        Toolkit::UI::UIUtils::AlignToWorldPosition(source + delta, *rect);
    coin->target = currencyTargetPos.alive()
                       ? engine::Ref<engine::SceneObject>(currencyTargetPos->GetSceneObject())
                       : engine::Ref<engine::SceneObject>();
    ListenForArrival(coin);
    coin->StartMove();
}

// Listeners are taken off when the coin pops again, never from inside the signal that runs them.
void UICoins::ListenForArrival(const engine::Ref<Toolkit::UI::UIMoveToTarget>& coin) {
    if (const auto it = arrivalListeners_.find(coin); it != arrivalListeners_.end()) {
        coin->onMoveDone.RemoveListener(it->second);
        arrivalListeners_.erase(it);
    }
    if (arrivalListeners_.size() >= kListenerSweepSize)
        std::erase_if(arrivalListeners_, [](const auto& entry) { return !entry.first.alive(); });
    arrivalListeners_[coin] = coin->onMoveDone.AddListener(*this, [this] { OnCoinArrived(); });
}

void UICoins::OnCoinArrived() {
    collectCoinDoneSFX.Play(&Node());
}
