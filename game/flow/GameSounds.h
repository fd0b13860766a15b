#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TimedRoutine.h"
#include "toolkit/core/AudioManager.h"
#include "toolkit/core/SFX.h"

class Character;
class CoreController;
class ItemFood;
class Princess;

// The game's sounds that belong to no single runner or effect: the music, which fades out at the end
// of a level and back in at the next warm-up; the end-of-level jingles, after which a soft loop keeps
// the end screen from falling silent until the next warm-up hands back to the music; what the player's runner
// does (pick-ups, steals, deliveries); the player's princess eating and counting her combo up in rising
// notes; and the coins won. It only listens: the core controller, its helpers, the player's runner
// and princess never know it is there: it hears the level's gameplay events. Bumps are heard through
// the stun effect's own sound.
class GameSounds : public engine::Component {
    RF_OBJECT(GameSounds)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("audioManager", audioManager);
        v("coreController", coreController);
        v("music", music);
        v("musicFadeIn", musicFadeIn);
        v("musicFadeOut", musicFadeOut);
        v("endMusic", endMusic);
        v("endMusicDelay", endMusicDelay);
        v("endMusicFadeIn", endMusicFadeIn);
        v("pickUp", pickUp);
        v("steal", steal);
        v("delivery", delivery);
        v("eat", eat);
        v("comboStep", comboStep);
        v("victory", victory);
        v("gameOver", gameOver);
        v("coin", coin);
        v("click", click);
    }
    template <class M>
    static void Methods(M& m) {
        m("PlayClick", &GameSounds::PlayClick);
    }

    engine::Ref<Toolkit::AudioManager> audioManager;
    engine::Ref<CoreController> coreController;
    engine::Ref<engine::AudioSource> music;    // the looping music
    float musicFadeIn = 1;                     // s, game time
    float musicFadeOut = 0.5f;                 // s, game time
    engine::Ref<engine::AudioSource> endMusic; // the looping end-screen music, optional
    float endMusicDelay = 1.5f;                // s of game time after the level's end: the jingle's length
    float endMusicFadeIn = 1;                  // s, game time
    Toolkit::SFX pickUp;                       // the player's runner takes a free item
    Toolkit::SFX steal;                        // the player's runner robs another
    Toolkit::SFX delivery;                     // the player's runner throws its stack to the princess
    Toolkit::SFX eat;                          // the first burger of the player's delivery reaches her mouth
    Toolkit::SFX comboStep;                    // each step of her combo counter, one note higher each time
    Toolkit::SFX victory;
    Toolkit::SFX gameOver;
    Toolkit::SFX coin; // every coin win
    Toolkit::SFX click;

    // Bindable to the click signal of any button.
    void PlayClick();

    void Awake() override;
    void Start() override;

private:
    void Play(const Toolkit::SFX& sound);
    void OnWarmup();
    void OnLevelEnded(const Toolkit::SFX& jingle);
    engine::TimedRoutine EndMusicAfterTheJingle();
    bool IsPlayers(const engine::Ref<Character>& runner) const;
    void OnPlayerDelivery();
    engine::TimedRoutine EatWhenTheFoodArrives();
    void PlayComboStep(const engine::Ref<Princess>& princess);

    int comboNotes_ = 0;                 // notes played since the player's last delivery
    engine::RoutineHandle endMusicWait_; // waiting for the jingle to end; none otherwise
};
