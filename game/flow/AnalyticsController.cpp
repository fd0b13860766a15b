/*
 * Subscribes to the core controller's start, win and loss signals and turns each into two
 * progression events, one for the game as a whole and one for the level. Start has to find the app
 * and its core controller first, since Core() dereferences both without a check. The end events
 * also carry the score, which the core controller resets at the next warm-up.
 */
#include "game/flow/AnalyticsController.h"

#include "game/flow/LevelNumber.h"
#include "game/flow/ScoreController.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/AnalyticsBackend.h"

RF_OBJECT_IMPL(AnalyticsController)

namespace {

constexpr const char* kGameProgression = "game";
constexpr const char* kLevelProgressionPrefix = "level_";

} // namespace

std::string AnalyticsController::GetLevelTrackingIndex() const {
    // The level warmed up last, not the saved index: after a victory the saved index has already
    // moved on, and the complete event must name the level just won.
    return LevelNumber::Text(Core().CurrentLevelIdx);
}

void AnalyticsController::Start() {
    if (!app.alive() || !app->coreGame.alive()) {
        engine::Debug::LogError("AnalyticsController has no app with a core controller", this);
        // Returning before Listen leaves the signals unheard, so no handler calls Core().
        return;
    }
    Listen();
    engine::AnalyticsBackend& analytics = engine::AnalyticsBackend::Instance();
    analytics.InitialiseSocialNetwork();
    // A missing version record costs only the build version; the progression events are still
    // sent.
    if (versionData.alive())
        analytics.SetBuildVersion(versionData->GetVersionName());
    else
        engine::Debug::LogWarning("AnalyticsController has no version record: no build version sent", this);
}

void AnalyticsController::Listen() {
    Core().onGameStarted.AddListener(*this, [this] { OnGameStarted(); });
    Core().onGameWon.AddListener(*this, [this] { OnGameWon(); });
    Core().onGameOver.AddListener(*this, [this] { OnGameOver(); });
}

void AnalyticsController::OnGameStarted() {
    engine::AnalyticsBackend& analytics = engine::AnalyticsBackend::Instance();
    analytics.AddProgressionEvent(engine::ProgressionStatus::Start, kGameProgression);
    // Level index 0 is sent as "level_1".
    analytics.AddProgressionEvent(engine::ProgressionStatus::Start,
                                  kLevelProgressionPrefix + GetLevelTrackingIndex());
}

void AnalyticsController::OnGameWon() {
    SendEnd(engine::ProgressionStatus::Complete);
}

void AnalyticsController::OnGameOver() {
    SendEnd(engine::ProgressionStatus::Fail);
}

// Win and loss differ only in the status, so both report the same two names and the same score.
void AnalyticsController::SendEnd(engine::ProgressionStatus status) {
    // The SDK takes a 32-bit score: its low 32 bits.
    const auto score = static_cast<std::int32_t>(Core().scoreController->Score());
    engine::AnalyticsBackend& analytics = engine::AnalyticsBackend::Instance();
    analytics.AddProgressionEvent(status, kGameProgression, score);
    analytics.AddProgressionEvent(status, kLevelProgressionPrefix + GetLevelTrackingIndex(), score);
}
