#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventLog.h"
#include "game/characters/AutoPlayer.h"
#include "platform/core/Callback.h"
#include "platform/scene/Ref.h"

class AppController;
class CoreController;
class Princess;

namespace engine {
class SceneObject;
class ScriptedTouchSource;
class UiButton;
class UpdateHook;
} // namespace engine

// What the executable adds around the game scene: the bot that plays the player's team and presses
// start and continue, one result line per ended level, the events file, and the stop conditions.
class GameSession {
public:
    struct Options {
        bool autoplay = false;
        std::int64_t levels = -1; // stop after this many ended levels; -1: never
        std::string eventsFile;
        BotSkill skill = BotSkill::Expert;
    };

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Hooks into the loaded game scene before its first frame. False with a reason when the scene
    // lacks its controllers or the events file cannot be written.
    bool Attach(engine::SceneObject& game, const Options& options, std::string& error);

    // Before each frame reads its input: the bot's touches. Its button presses run in the frame's Update.
    void BeforeFrame();
    // After each frame: false once the run should stop.
    bool AfterFrame() const;

    std::int64_t LevelsEnded() const { return levelsEnded_; }
    // Whether writing the events file failed during the run (said in one error line when it did).
    bool EventsFailed() const { return events_.Failed(); }

private:
    void Listen();
    void OnWarmup();
    void OnStarted();
    void OnLevelEnded(bool won);
    void OnDelivery(const engine::Ref<Princess>& princess, int count, int food);
    void PressButtons();
    // Taps the button where it is on screen, as a finger would; false when it is not there to tap.
    bool Tap(const engine::Ref<engine::UiButton>& button);

    Options options_;
    engine::Ref<AppController> app_;
    engine::Ref<CoreController> core_;
    // Owns the session's listeners on the scene's events, and presses the bot's buttons.
    engine::Ref<engine::UpdateHook> hook_;
    EventLog events_;
    std::shared_ptr<engine::ScriptedTouchSource> touches_;
    std::unique_ptr<AutoPlayer> bot_;
    // The screens' buttons a player presses between levels.
    engine::Ref<engine::UiButton> playButton_, continueButton_, retryButton_;
    std::int64_t levelsEnded_ = 0;
    float startedAt_ = 0;
};
