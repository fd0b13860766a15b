#pragma once

#include "game/flow/GameDefinitions.h"
#include "platform/core/Callback.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The coins won in the level being played, which can be multiplied once. Owned by the core
// controller and zeroed at every warm-up.
class CoreCurrenciesController {
public:
    const CoreCurrenciesDef& Def() const { return def_; }
    int CurrenciesWon() const { return currenciesWon_; }
    bool CurrenciesMultiplied() const { return currenciesMultiplied_; }

    engine::Callback<int, engine::Ref<engine::SceneObject>> onWinCurrencies;
    engine::Callback<> onMultiplyCurrencies;

    void Setup(const CoreCurrenciesDef& def) { def_ = def; }
    void Reset() {
        currenciesMultiplied_ = false;
        currenciesWon_ = 0;
    }
    void WinCurrency(int count, engine::Ref<engine::SceneObject> from);
    // Applies the multiplier once: listeners receive only the extra coins.
    void MultiplyCurrencies(engine::Ref<engine::SceneObject> from);

private:
    CoreCurrenciesDef def_;
    int currenciesWon_ = 0;
    bool currenciesMultiplied_ = false;
};
