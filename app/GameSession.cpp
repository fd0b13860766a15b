/*
 * Ties a run of the game scene to its bot, its events file and its result lines. Attach finds the
 * controllers, opens the file and adds an update hook that owns the listeners; from then on the
 * scene's callbacks write events and count ended levels. With autoplay, BeforeFrame updates the
 * bot and the hook's update presses the screens' buttons, both through one scripted touch source
 * that also becomes the game's input. AfterFrame compares the count with the limit to say whether
 * the run goes on.
 */
#include "app/GameSession.h"

#include "platform/scene/UpdateHook.h"

#include <cstdio>

#include "game/characters/AutoPlayer.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/LevelNumber.h"
#include "game/flow/ScoreController.h"
#include "game/level/Section.h"
#include "game/princess/Princess.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace {

// How long the bot looks at a screen before pressing its button, as a player would.
constexpr float kStartDelay = 0.5f;
constexpr float kContinueDelay = 3.0f;

engine::Ref<engine::UiButton> FindButton(engine::SceneObject& game, std::string_view path) {
    engine::SceneObject* object = game.FindChild(path);
    return object ? object->GetComponent<engine::UiButton>() : engine::Ref<engine::UiButton>();
}

} // namespace

GameSession::GameSession() = default;
// The scene usually goes first; a session that goes first takes its listeners with it.
GameSession::~GameSession() {
    // The listeners and onUpdate capture this, so they must not outlive the session.
    if (hook_.alive()) engine::Scene::DestroyImmediate(*hook_);
}

bool GameSession::Attach(engine::SceneObject& game, const Options& options, std::string& error) {
    options_ = options;
    app_ = game.GetComponentInChildren<AppController>(true);
    if (!app_.alive() || !app_->coreGame.alive()) {
        error = "the game scene has no AppController with a core controller";
        return false;
    }
    core_ = app_->coreGame;
    // The checks that can fail come before the hook is added, so a refused Attach leaves no
    // component or listener of its own in the scene.
    if (!events_.Open(options.eventsFile, error)) return false;
    hook_ = game.AddComponent<engine::UpdateHook>();
    if (options.autoplay) {
        touches_ = std::make_shared<engine::ScriptedTouchSource>();
        engine::Input::SetSource(touches_);
        bot_ = std::make_unique<AutoPlayer>(core_, touches_, options.skill);
        // A path that leads nowhere gives an empty reference, not an error; Tap then returns false
        // and PressButtons calls the controller directly.
        playButton_ = FindButton(game, "UI/MainMenu/PlayButton");
        continueButton_ = FindButton(game, "UI/Victory/ContinueButton");
        retryButton_ = FindButton(game, "UI/GameOver/RetryButton");
        hook_->onUpdate = [this] { PressButtons(); };
    }
    Listen();
    return true;
}

// Needs hook_ to be set already: it is the owner given for each listener, and the way to the
// scene's GameEvents.
void GameSession::Listen() {
    const engine::UpdateHook& owner = *hook_;
    core_->onWarmup.AddListener(owner, [this] { OnWarmup(); });
    core_->onGameStarted.AddListener(owner, [this] { OnStarted(); });
    GameEvents& events = GameEvents::Of(*hook_);
    events.onPrincessGrowth.Add(
        owner, [this](const GameEvents::PrincessGrowth& e) { OnDelivery(e.princess, e.eaten, e.food); });
    events.onLevelEnd.Add(owner, [this](const GameEvents::LevelEnd& e) { OnLevelEnded(e.won); });
}

void GameSession::OnWarmup() {
    // A template that is gone still adds an empty name, so positions in the array match the order
    // of the level's templates.
    std::vector<std::string> sections;
    for (const engine::Ref<Section>& section : core_->CurrentLevelTemplates())
        sections.push_back(section.alive() ? section->GetSceneObject().GetName() : "");
    events_.Write("warmup", {{"level", EventLog::Number(core_->CurrentLevelIdx)},
                             {"sections", EventLog::TextArray(sections)}});
}

void GameSession::OnStarted() {
    startedAt_ = engine::Time::Now();
    events_.Write("started");
}

// What a princess ate and where her count stands after it.
void GameSession::OnDelivery(const engine::Ref<Princess>& princess, int count, int food) {
    events_.Write("delivery", {{"team", EventLog::Number(princess->team->TeamIdx)},
                               {"count", EventLog::Number(count)},
                               {"food", EventLog::Number(food)}});
}

void GameSession::OnLevelEnded(bool won) {
    // A lost level may have no living winner; the event then carries team -1.
    const engine::Ref<Princess>& winner = core_->winnerPrincess;
    if (won)
        events_.Write("won");
    else
        events_.Write("gameover",
                      {{"winner_team", EventLog::Number(winner.alive() ? winner->team->TeamIdx : -1)}});
    std::printf(
        "level %s: %s score %lld coins %d seconds %.2f\n", LevelNumber::Text(core_->CurrentLevelIdx).c_str(),
        won ? "won" : "lost", static_cast<long long>(core_->scoreController->Score()),
        core_->currenciesController.CurrenciesWon(), static_cast<double>(engine::Time::Now() - startedAt_));
    // Stdout is usually buffered when it goes to a pipe or file; flushing lets a reader see the
    // line as soon as the level ends.
    std::fflush(stdout);
    // Wins and losses count alike toward options_.levels.
    ++levelsEnded_;
}

void GameSession::BeforeFrame() {
    if (bot_) bot_->Update();
}

// The screens' buttons when the screens are there; otherwise the operations those buttons call.
void GameSession::PressButtons() {
    // States are told apart by address, against the controller's own state objects. This runs on
    // the hook's updates, so once the delay has passed it tries again until the state changes.
    const GameStateType* state = core_->GameStateMachine.CurrentState();
    const float inState = core_->GameStateMachine.GetCurrentStateDuration();
    const bool ended = state == &core_->GS_WON || state == &core_->GS_GAME_OVER;
    if (state == &core_->GS_WARMUP && inState >= kStartDelay) {
        if (!Tap(playButton_)) app_->Go();
    } else if (ended && inState >= kContinueDelay) {
        // Victory and game over differ in the button but share Quit as the fallback.
        if (!Tap(state == &core_->GS_WON ? continueButton_ : retryButton_)) app_->Quit();
    }
}

// True also covers having to wait, which keeps PressButtons from calling the controller directly
// while a tap is still under way.
bool GameSession::Tap(const engine::Ref<engine::UiButton>& button) {
    engine::UiButton* b = button.TryGet();
    if (!b || !b->IsActiveAndEnabled() || !b->interactable) return false;
    // A tap already on its way, or the steering finger still lifting: wait for it.
    if (!touches_->Done() || touches_->FingerDown()) return true;
    const engine::Ref<engine::UiRect> rect = b->GetSceneObject().GetComponent<engine::UiRect>();
    const engine::Ref<engine::UiCanvas> canvas = b->GetSceneObject().GetComponentInParent<engine::UiCanvas>();
    if (!rect.alive() || !canvas.alive()) return false;
    // The scale factor takes the centre from canvas units to the touch source's: a centre of (270,
    // 400) at scale 2 is tapped at (540, 800).
    touches_->Tap(rect->GetWorldRect().Center() * canvas->ScaleFactor());
    return true;
}

bool GameSession::AfterFrame() const {
    // With levels at 3 this turns false once the third level has ended; with 0 it is false after
    // the first frame.
    return options_.levels < 0 || levelsEnded_ < options_.levels;
}
