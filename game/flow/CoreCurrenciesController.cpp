/*
 * Adds up a level's coins and tells listeners each gain.
 */
#include "game/flow/CoreCurrenciesController.h"

void CoreCurrenciesController::WinCurrency(int count, engine::Ref<engine::SceneObject> from) {
    currenciesWon_ += count;
    onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(engine::Ref<engine::SceneObject> from) {
    if (currenciesMultiplied_) return;
    const int won = currenciesWon_;
    // With 20 coins won and a multiplier of 3, 40 are added, making 60.
    WinCurrency((def_.currencyMultiplier - 1) * won, from);
    currenciesMultiplied_ = true;
    onMultiplyCurrencies.Invoke();
}
