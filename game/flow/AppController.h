#pragma once

#include <cstdint>

#include "game/flow/CoreController.h"
#include "game/flow/MetaDef.h"
#include "game/persistence/SavedDataController.h"
#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

// Where the game's own logic begins: starts the saved level, relays the start button to the core
// controller and turns the results of a level into saved progress (level index, best score, coins).
class AppController : public engine::Component {
    RF_OBJECT(AppController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("coreGame", coreGame);
        v("savedDataController", savedDataController);
        v("metaDef", metaDef);
        v("onGameExited", onGameExited);
        v("onCurrenciesChanged", onCurrenciesChanged);
        v("onLevelChanged", onLevelChanged);
        v("onLevelCleared", onLevelCleared);
        v("onBestScoreChanged", onBestScoreChanged);
        v("needRestart", needRestart);
    }

    engine::Ref<CoreController> coreGame;
    engine::Ref<SavedDataController> savedDataController;
    engine::Ref<MetaDef> metaDef; // not read
    engine::Signal<> onGameExited;
    engine::Signal<> onCurrenciesChanged;
    engine::Signal<> onLevelChanged;
    engine::Signal<> onLevelCleared;
    engine::Signal<> onBestScoreChanged;
    bool needRestart = false; // restarts play on the next frame

    template <class M>
    static void Methods(M& m) {
        m("Go", &AppController::Go);
        m("Quit", &AppController::Quit);
        m("Restart", &AppController::Restart);
        m("ResetData", &AppController::ResetData);
        m("DebugNextLevel", &AppController::DebugNextLevel);
        m("DebugRich", &AppController::DebugRich);
        m("DebugPoor", &AppController::DebugPoor);
    }

    void Go();
    void Quit();
    void Restart();

    std::int64_t GetPlayerLevel() const;
    std::int64_t GetBestScore() const;
    // The saved progress could not be read this run (broken or unreadable file) and was reset.
    bool ProgressWasReset() const;
    std::int64_t GetCurrencies() const;

    void RegisterBestScore();
    void WinCurrencies(int count);
    void ResetData();
    void DebugNextLevel();
    void DebugRich();
    void DebugPoor();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    SavedDataInventory& Inventory() const;
    void Save() const;
    void OnGameStarted() {}
    void OnGameOver();
    void OnGameEnded();
    void OnWinCurrency(int count, engine::Ref<engine::SceneObject> fromObj);
    void Listen();
    void DevelopmentKeys();

    bool listening_ = false;
};
