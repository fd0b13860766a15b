/*
 * Ties the core controller's results to the saved inventory. Awake subscribes to the core's
 * signals, Start then warms up the saved level through Quit, and Update serves restart requests
 * and, in the editor, the development keys. A win raises the level index, coins are added as they
 * are won, and either ending may set a new best score. Counts are changed in the inventory first
 * and announced afterwards, so listeners that read them back get the new values.
 */
#include "game/flow/AppController.h"

#include "game/flow/ScoreController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/PlayerPrefs.h"

RF_OBJECT_IMPL(AppController)

namespace {

constexpr int kTargetFrameRate = 60;
constexpr std::int64_t kDebugRichCoins = 100000;

} // namespace

void AppController::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Moved nodes reach the physics world at its next step; queries in between see the last step,
    // which is the only mode the physics layer has, so there is nothing to switch off here.
    if (!coreGame.alive() || !savedDataController.alive()) {
        engine::Debug::LogError("AppController needs its core controller and saved-data controller", this);
        // listening_ stays false, which keeps Start and Update from using the missing controllers.
        return;
    }
    Listen();
}

void AppController::Listen() {
    CoreController& core = *coreGame;
    core.onGameStarted.AddListener(*this, [this] { OnGameStarted(); });
    core.onGameOver.AddListener(*this, [this] { OnGameOver(); });
    core.onGameWon.AddListener(*this, [this] { OnGameEnded(); });
    core.currenciesController.onWinCurrencies.Add(
        *this, [this](int count, engine::Ref<engine::SceneObject> from) { OnWinCurrency(count, from); });
    listening_ = true;
}

void AppController::Start() {
    // Quit does the first warm-up as well, so onGameExited also fires once at launch.
    if (listening_) Quit();
}

void AppController::Update() {
    if (!listening_) return;
    const bool editor = engine::Application::IsEditor();
    if (editor && engine::Input::GetKeyDown(engine::Key::R)) needRestart = true;
    if (needRestart) {
        Restart();
        // Cleared after the restart, so several requests before the same frame give a single
        // restart.
        needRestart = false;
    }
    if (editor) DevelopmentKeys();
}

void AppController::DevelopmentKeys() {
    if (engine::Input::GetKeyDown(engine::Key::Q)) Quit();
    if (engine::Input::GetKeyDown(engine::Key::U)) DebugNextLevel();
}

void AppController::Go() {
    coreGame->Go();
}

void AppController::Quit() {
    onGameExited.Invoke();
    // The saved index is read here, so after a victory this warms up the next level and after a
    // defeat the same one.
    coreGame->Warmup(GetPlayerLevel());
}

void AppController::Restart() {
    Quit();
    coreGame->Go();
}

SavedDataInventory& AppController::Inventory() const {
    return savedDataController->SavedData().inventory;
}

void AppController::Save() const {
    savedDataController->SaveData();
}

std::int64_t AppController::GetPlayerLevel() const {
    return Inventory().GetCount(SavedDataTUType::LEVEL_IDX);
}

bool AppController::ProgressWasReset() const {
    return savedDataController.alive() && savedDataController->ProgressWasReset();
}

std::int64_t AppController::GetBestScore() const {
    return Inventory().GetCount(SavedDataTUType::BEST_SCORE_DEFAULT);
}

std::int64_t AppController::GetCurrencies() const {
    return Inventory().GetCount(SavedDataTUType::CURRENCY);
}

void AppController::RegisterBestScore() {
    const std::int64_t score = coreGame->scoreController->Score();
    // Equalling the best is not a new best: with 10 saved, a score of 10 neither saves nor
    // signals.
    if (score <= GetBestScore()) return;
    Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, score);
    Save();
    onBestScoreChanged.Invoke();
}

void AppController::WinCurrencies(int count) {
    Inventory().AddReward(SavedDataTUType::CURRENCY, static_cast<std::int64_t>(count));
    Save();
    onCurrenciesChanged.Invoke();
}

void AppController::ResetData() {
    engine::PlayerPrefs::DeleteAll();
    savedDataController->ResetData();
    onCurrenciesChanged.Invoke();
    onLevelChanged.Invoke();
    Quit();
}

void AppController::DebugNextLevel() {
    Inventory().AddReward(SavedDataTUType::LEVEL_IDX, 1);
    Save();
    onLevelChanged.Invoke();
    Quit();
}

void AppController::DebugRich() {
    Inventory().AddReward(SavedDataTUType::CURRENCY, kDebugRichCoins);
    Save();
    onCurrenciesChanged.Invoke();
}

void AppController::DebugPoor() {
    Inventory().SetCount(SavedDataTUType::CURRENCY, 0);
    Save();
    onCurrenciesChanged.Invoke();
}

void AppController::OnGameEnded() {
    Inventory().AddReward(SavedDataTUType::LEVEL_IDX, 1);
    RegisterBestScore();
    // RegisterBestScore saves only on a new best, so the raised level index needs its own save.
    Save();
    onLevelCleared.Invoke();
}

void AppController::OnGameOver() {
    RegisterBestScore();
}

void AppController::OnWinCurrency(int count, engine::Ref<engine::SceneObject> /*fromObj*/) {
    // Saved at each win, so the coins are kept even if the level is lost.
    WinCurrencies(count);
}
