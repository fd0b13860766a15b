/*
 * Plays the level's sounds and moves the music between the level's track and the end screen's
 * loop. Awake subscribes to the core controller, its currencies and the scene's gameplay events;
 * pick-ups, thefts, deliveries and combo steps sound only for the player's side. Two values last
 * between calls: endMusicWait_, the pending wait for the end loop, and comboNotes_, the place
 * reached in the scale.
 */
#include "game/flow/GameSounds.h"

#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/food/ItemsCharacter.h"
#include "game/princess/Princess.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/core/SFXInstance.h"

RF_OBJECT_IMPL(GameSounds)

void GameSounds::Awake() {
    // Without the controller none of the listeners is added; Start and PlayClick do not need it
    // and still work.
    if (!coreController.alive()) {
        engine::Debug::LogError("GameSounds needs its core controller", this);
        return;
    }
    CoreController& core = *coreController;
    core.onWarmup.AddListener(*this, [this] { OnWarmup(); });
    core.currenciesController.onWinCurrencies.Add(
        *this, [this](int, engine::Ref<engine::SceneObject>) { Play(coin); });
    GameEvents& events = GameEvents::Of(*this);
    events.onPickUp.Add(*this, [this](const GameEvents::PickUp& e) {
        if (IsPlayers(e.runner)) Play(pickUp);
    });
    events.onSteal.Add(*this, [this](const GameEvents::Steal& e) {
        if (IsPlayers(e.thief)) Play(steal);
    });
    events.onDelivery.Add(*this, [this](const GameEvents::Delivery& e) {
        if (IsPlayers(e.runner)) OnPlayerDelivery();
    });
    events.onComboStep.Add(*this, [this](const GameEvents::ComboStep& e) { PlayComboStep(e.princess); });
    events.onLevelEnd.Add(
        *this, [this](const GameEvents::LevelEnd& e) { OnLevelEnded(e.won ? victory : gameOver); });
}

void GameSounds::Start() {
    if (audioManager.alive() && music.alive() && !audioManager->currentMusicSource.alive())
        audioManager->PlayMusic(music);
}

void GameSounds::PlayClick() {
    Play(click);
}

void GameSounds::Play(const Toolkit::SFX& sound) {
    sound.Play(&Node());
}

// The music faded out with the last level comes back with the next one, taking over from the end
// screen's loop; an end screen left before its jingle ended never starts that loop.
void GameSounds::OnWarmup() {
    // Stopped before the early return below, so that a pending end loop is cancelled even when the
    // music itself needs no change.
    StopRoutine(endMusicWait_);
    endMusicWait_ = {};
    if (!audioManager.alive() || !music.alive() || audioManager->currentMusicSource == music) return;
    audioManager->CrossFadeMusic(music, musicFadeIn);
}

void GameSounds::OnLevelEnded(const Toolkit::SFX& jingle) {
    Play(jingle);
    if (audioManager.alive()) audioManager->CrossFadeMusic({}, musicFadeOut);
    // The earlier wait is stopped before its handle is overwritten, since it could not be stopped
    // through this member afterwards.
    StopRoutine(endMusicWait_);
    endMusicWait_ = endMusic.alive() ? StartRoutine(EndMusicAfterTheJingle()) : engine::RoutineHandle{};
}

engine::TimedRoutine GameSounds::EndMusicAfterTheJingle() {
    co_await engine::WaitSeconds{endMusicDelay};
    endMusicWait_ = {};
    if (audioManager.alive()) audioManager->CrossFadeMusic(endMusic, endMusicFadeIn);
}

bool GameSounds::IsPlayers(const engine::Ref<Character>& runner) const {
    const Player* player = coreController.alive() ? coreController->CurrentPlayer.TryGet() : nullptr;
    return player && runner.alive() && player->character == runner;
}

void GameSounds::OnPlayerDelivery() {
    Play(delivery);
    // The delivery event comes before the princess eats, so her first combo step finds the count
    // at 0.
    comboNotes_ = 0;
    StartRoutine(EatWhenTheFoodArrives());
}

engine::TimedRoutine GameSounds::EatWhenTheFoodArrives() {
    // One wait, for the item at index 0, gives one eating sound per delivery and not one per item.
    co_await engine::WaitSeconds{ItemsCharacter::GetTimeForBurgerIndexToEat(0)};
    Play(eat);
}

// Each step of the player's princess's combo plays the next note of a major scale, which climbs one
// octave and starts again, so that big combos stay in a pleasant range.
void GameSounds::PlayComboStep(const engine::Ref<Princess>& princess) {
    const Player* player = coreController.alive() ? coreController->CurrentPlayer.TryGet() : nullptr;
    const Character* runner = player ? player->character.TryGet() : nullptr;
    if (!runner || runner->princess != princess) return;
    const engine::Ref<Toolkit::SFXInstance> note = comboStep.Play(&Node());
    // One more than the scale's entries: if there are 7, counts 0 to 7 pass 0 to 7 as the step,
    // and count 8 passes 0 again.
    constexpr int kNotesPerOctave = static_cast<int>(Toolkit::SFXInstance::majorScale.size()) + 1;
    if (note.alive())
        note->RisingPitchShiftingScale(Toolkit::SFXInstance::majorScale, comboNotes_ % kNotesPerOctave);
    // Counted even when no live instance came back, so a note that could not play does not shift
    // the ones after it.
    ++comboNotes_;
}
