#include "game/flow/GameSounds.h"

#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/princess/Princess.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/core/SFXInstance.h"

RF_OBJECT_IMPL(GameSounds)

namespace {
const int kComboShowId = engine::AnimationDriver::StringToHash("Show");
} // namespace

void GameSounds::Awake() {
    if (!coreController.alive()) {
        engine::Debug::LogError("GameSounds needs its core controller", this);
        return;
    }
    CoreController& core = *coreController;
    warmupListener_ = core.onWarmup.AddListener([this] { OnWarmup(); });
    startedListener_ = core.onGameStarted.AddListener([this] { OnGameStarted(); });
    wonListener_ = core.onGameWon.AddListener([this] { OnLevelEnded(victory); });
    overListener_ = core.onGameOver.AddListener([this] { OnLevelEnded(gameOver); });
    coinListener_ = core.currenciesController.onWinCurrencies.Add(
        [this](int, engine::Ref<engine::SceneObject>) { Play(coin); });
    if (core.itemsController.alive())
        takenListener_ = core.itemsController->OnItemWasTaken.Add(
            [this](engine::Ref<ItemFood> item) { OnItemTaken(item); });
    listening_ = true;
}

void GameSounds::OnDestroy() {
    if (!listening_ || !coreController.alive()) return;
    CoreController& core = *coreController;
    core.onWarmup.RemoveListener(warmupListener_);
    core.onGameStarted.RemoveListener(startedListener_);
    core.onGameWon.RemoveListener(wonListener_);
    core.onGameOver.RemoveListener(overListener_);
    core.currenciesController.onWinCurrencies.Remove(coinListener_);
    if (core.itemsController.alive()) core.itemsController->OnItemWasTaken.Remove(takenListener_);
    listening_ = false;
}

void GameSounds::Start() {
    if (audioManager.alive() && music.alive() && !audioManager->currentMusicSource.alive())
        audioManager->PlayMusic(music);
}

void GameSounds::Update() {
    PlayComboSteps();
}

void GameSounds::PlayClick() {
    Play(click);
}

void GameSounds::Play(const Toolkit::SFX& sound) {
    sound.Play(&Node());
}

// The music faded out with the last level comes back with the next one.
void GameSounds::OnWarmup() {
    if (!audioManager.alive() || !music.alive() || audioManager->currentMusicSource == music) return;
    audioManager->CrossFadeMusic(music, musicFadeIn);
}

void GameSounds::OnLevelEnded(const Toolkit::SFX& jingle) {
    Play(jingle);
    if (audioManager.alive()) audioManager->CrossFadeMusic({}, musicFadeOut);
}

// A new level has a new runner for the player; a level carried over to its next arena keeps it.
void GameSounds::OnGameStarted() {
    const Player* player = coreController->CurrentPlayer.TryGet();
    Character* runner = player ? player->character.TryGet() : nullptr;
    if (!runner || listenedRunner_ == engine::Ref<Character>(runner)) return;
    ListenToPlayer(*runner);
}

void GameSounds::ListenToPlayer(Character& runner) {
    listenedRunner_ = engine::Ref<Character>(runner);
    princess_ = runner.princess;
    const Princess* princess = princess_.TryGet();
    const engine::AnimationDriver* combo = princess ? princess->ComboAnim.TryGet() : nullptr;
    comboShows_ = combo ? combo->TriggerCount(kComboShowId) : 0;
    comboNotes_ = 0;
    freePickUp_ = false;
    ItemsCharacter& stack = *runner.itemsCharacter;
    const engine::Ref<GameSounds> self(this);
    stack.onChangeNbrItem.Add([self](int change) {
        if (GameSounds* s = self.TryGet()) s->OnPlayerItemsChanged(change);
    });
    stack.onDropItem.Add([self] {
        if (GameSounds* s = self.TryGet()) s->OnPlayerDelivery();
    });
}

// A free pick-up reports the item taken before the stack's growth; a theft only grows the stack.
void GameSounds::OnItemTaken(const engine::Ref<ItemFood>& item) {
    const ItemFood* food = item.TryGet();
    if (!food || !listenedRunner_.alive() || food->curCharacter != listenedRunner_) return;
    freePickUp_ = true;
    Play(pickUp);
}

void GameSounds::OnPlayerItemsChanged(int change) {
    if (change <= 0) return;
    if (!freePickUp_) Play(steal);
    freePickUp_ = false;
}

void GameSounds::OnPlayerDelivery() {
    Play(delivery);
    comboNotes_ = 0;
    StartRoutine(EatWhenTheFoodArrives());
}

engine::TimedRoutine GameSounds::EatWhenTheFoodArrives() {
    co_await engine::WaitSeconds{ItemsCharacter::GetTimeForBurgerIndexToEat(0)};
    Play(eat);
}

// The princess shows each step of her combo through her combo animation's "Show" trigger; every step
// taken since the last frame plays the next note of a major scale, which climbs one octave and starts
// again, so that big combos stay in a pleasant range.
void GameSounds::PlayComboSteps() {
    const Princess* princess = princess_.TryGet();
    const engine::AnimationDriver* combo = princess ? princess->ComboAnim.TryGet() : nullptr;
    if (!combo) return;
    const int shows = combo->TriggerCount(kComboShowId);
    if (shows == comboShows_) return;
    comboShows_ = shows;
    const engine::Ref<Toolkit::SFXInstance> note = comboStep.Play(&Node());
    constexpr int kNotesPerOctave = static_cast<int>(Toolkit::SFXInstance::majorScale.size()) + 1;
    if (note.alive())
        note->RisingPitchShiftingScale(Toolkit::SFXInstance::majorScale, comboNotes_ % kNotesPerOctave);
    ++comboNotes_;
}
