// Sound on the real level: the music, the player's pick-ups, thefts and deliveries, the princess's
// bites and combo notes, the bumps, the coins and the end of the level. A sound is heard when its
// player object ("SFX_" and the clip's name) appears; the null back end plays them at game pace.

#include "game/flow/GameSounds.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/core/AudioManager.h"
#include "toolkit/core/SFXInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using engine::SceneObject;

// Each test runs in a Scenario of its own, since gtest builds a new fixture object per test. A
// sound counts as heard only if its player is found below the Audio object, because Playing
// searches there and nowhere else.
class Sounds : public ::testing::Test {
protected:
    // The order matters: the audio objects are looked up first, then play starts, and the log is
    // emptied last.
    void SetUp() override {
        audio = s.world().scene().FindRoot("Game")->FindChild("Audio");
        ASSERT_NE(audio, nullptr);
        manager = audio->GetComponent<Toolkit::AudioManager>();
        music = audio->FindChild("Music")->GetComponent<engine::AudioSource>();
        endMusic = audio->FindChild("EndMusic")->GetComponent<engine::AudioSource>();
        steps::StartWithStillAIs(s);
        // Drops what the start-up logged, so the audio switch test can demand an empty log for its
        // own actions.
        s.world().log().Clear();
    }

    // The players of the sounds heard now, by name.
    std::vector<Ref<Toolkit::SFXInstance>> Playing(const std::string& name) const {
        // The result is a snapshot of this moment, matched by the exact object name. Two players
        // of the same clip give two entries, which is how the coin and combo tests count sounds.
        std::vector<Ref<Toolkit::SFXInstance>> found;
        for (const Ref<Toolkit::SFXInstance>& p : audio->GetComponentsInChildren<Toolkit::SFXInstance>())
            if (p->GetSceneObject().GetName() == name) found.push_back(p);
        return found;
    }
    bool Hears(const std::string& name) const { return !Playing(name).empty(); }
    // Runs frames until the sound is heard; true when it was.
    bool RunUntilHeard(const std::string& name, float maxSeconds) {
        return steps::RunUntil(
            s, [&] { return Hears(name); }, maxSeconds);
    }

    // Declared first and so destroyed last: the pointer and the references below go away before
    // the world they point into.
    test::Scenario s;
    // Looked up once in SetUp and still used after later warm-ups, so these tests rely on the
    // Audio object and its children staying in place from level to level.
    SceneObject* audio = nullptr;
    Ref<Toolkit::AudioManager> manager;
    Ref<engine::AudioSource> music;
    Ref<engine::AudioSource> endMusic;
};

TEST_F(Sounds, TheMusicLoopsFromTheStart) {
    EXPECT_EQ(manager->currentMusicSource, music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    // A very short clip would make the wait below prove little about looping.
    EXPECT_GT(music->clip->Length(), 4.0f);
    // Half a second past the clip's own end, where a source that does not loop would have fallen
    // silent.
    s.RunFor(music->clip->Length() + 0.5f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(Sounds, ThePlayersRunnerIsHeardPickingUpStealingAndDelivering) {
    Character& player = steps::PlayerRunner(s);
    steps::Touch(player, steps::MakeBurgers(s, 1, steps::BodyPosition(player) + engine::Vec3{0, 4, 0})[0]);
    EXPECT_TRUE(Hears("SFX_PickUp"));
    EXPECT_FALSE(Hears("SFX_Steal")) << "a free item is no theft";
    // Once this first player is gone, the check after the victim's burgers land can only be about
    // those pick-ups.
    s.RunFor(0.25f);
    EXPECT_FALSE(Hears("SFX_PickUp")) << "over";

    Character& victim = *s.core().AllCharacters[1];
    steps::GiveLandedBurgers(s, victim, 2);
    EXPECT_FALSE(Hears("SFX_PickUp")) << "only the player's runner is heard";
    EXPECT_FALSE(Hears("SFX_Steal"));
    // The same Touch as for the free burger, but this item is in another runner's stack, which
    // makes it a theft.
    steps::Touch(player, victim.itemsCharacter->GetFirstItem());
    EXPECT_TRUE(Hears("SFX_Steal"));
    s.RunFor(0.3f);

    steps::DragTowards(s, player, s.core().CurrentDropZone[0]->Node().Position());
    // The run stops as soon as the delivery is heard, so the next check sees the moment before the
    // first bite. Without a delivery the bite checks would mean nothing, hence the ASSERT.
    ASSERT_TRUE(RunUntilHeard("SFX_Delivery", 3.0f)) << "the runner never delivered";
    s.touches().Up();
    EXPECT_FALSE(Hears("SFX_Eat")) << "she bites when the first burger reaches her mouth";
    EXPECT_TRUE(RunUntilHeard("SFX_Eat", 0.3f));
}

TEST_F(Sounds, EachComboStepOfThePlayersPrincessIsTheNextNoteOfARisingScale) {
    Princess& princess = *s.core().AllPrincess[0];
    std::set<int> seen;
    std::vector<float> pitches;
    // A note's player lives for several frames and is met again on each of them. The set of
    // instance IDs lets it through only the first time, so pitches holds one entry per player, in
    // the order they appeared.
    auto collect = [&] {
        for (const Ref<Toolkit::SFXInstance>& note : Playing("SFX_ComboStep"))
            if (seen.insert(note->GetInstanceID()).second) pitches.push_back(note->audioSource->pitch);
    };
    // Deliveries to her are heard, to the others not.
    s.core().AllPrincess[1]->TakeAllFood(steps::FoodOutOfReach(s, 5));
    princess.TakeAllFood(steps::FoodOutOfReach(s, 5));
    // The condition is there for its side effect: it samples the notes as the run goes and answers
    // false, so the run lasts its full second. Sampling once at the end would miss notes that are
    // already over.
    steps::RunUntil(
        s,
        [&] {
            collect();
            return false;
        },
        1.0f);
    // The first five degrees of a major scale, counted in semitones above the first note. Each
    // semitone multiplies the pitch by 1.06, so the third note is 1.06^4, about 1.262, and the
    // fifth 1.06^7, about 1.504.
    const int semitones[] = {0, 2, 4, 5, 7};
    // Must be an ASSERT: the loop below indexes semitones with the position in pitches, and that
    // table has five entries.
    ASSERT_EQ(pitches.size(), 5u) << "one note per step of the count to +5";
    for (std::size_t i = 0; i < pitches.size(); ++i)
        EXPECT_FLOAT_EQ(pitches[i], static_cast<float>(std::pow(1.06, semitones[i]))) << "note " << i;
}

TEST_F(Sounds, ABumpIsHeardThroughTheStunEffect) {
    Character& player = steps::PlayerRunner(s);
    Character& other = *s.core().AllCharacters[1];
    steps::GiveLandedBurgers(s, other, 2);
    // The collision is reported by a direct call, so the test does not depend on steering two
    // runners into each other.
    player.OnCollideCharacter(engine::Ref<Character>(other));
    const Ref<Toolkit::FX> stars = player.mover->GetComponentInChildren<Toolkit::FX>();
    ASSERT_TRUE(stars.alive());
    ASSERT_TRUE(stars->SfxInstance().alive());
    EXPECT_EQ(stars->SfxInstance()->GetSceneObject().GetName(), "SFX_Bump");
}

TEST_F(Sounds, EveryCoinWinIsHeard) {
    s.core().currenciesController.WinCurrency(1, {});
    EXPECT_EQ(Playing("SFX_Coin").size(), 1u);
    // Winning three coins at once adds one sound, not three. No frame runs between the two wins,
    // so the first player is still there and the count goes from 1 to 2.
    s.core().currenciesController.WinCurrency(3, {});
    EXPECT_EQ(Playing("SFX_Coin").size(), 2u);
}

TEST_F(Sounds, AVictoryPlaysItsJingleFadesTheMusicOutAndTheNextLevelFadesItBackIn) {
    // As much food as she can hold, given in one go, ends the level at once; the checks that
    // follow run before any frame has passed.
    s.core().AllPrincess[0]->TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    EXPECT_TRUE(Hears("SFX_Victory"));
    EXPECT_FALSE(Hears("SFX_GameOver"));
    // The manager lets go of its current source immediately, while the source itself is only
    // checked for silence 0.6 seconds later, after the fade.
    EXPECT_FALSE(manager->currentMusicSource.IsSet());
    s.RunFor(0.6f);
    EXPECT_FALSE(music->IsPlaying());

    s.Warmup(s.core().CurrentLevelIdx + 1);
    EXPECT_EQ(manager->currentMusicSource, music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->volume, 0.1f) << "fading in";
    s.RunFor(1.1f);
    EXPECT_GT(music->volume, 0.95f);
}

TEST_F(Sounds, AGameOverPlaysItsJingle) {
    // Princess 2 belongs to a rival team, so filling her up loses the level for the player.
    s.core().AllPrincess[2]->TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    EXPECT_TRUE(Hears("SFX_GameOver"));
    EXPECT_FALSE(Hears("SFX_Victory"));
}

// Either end: the jingle alone, then the soft loop under the end screen, until leaving the screen
// (the next warm-up) hands back to the music.
TEST_F(Sounds, TheEndScreenKeepsASoftLoopAfterTheJingleUntilItIsLeft) {
    // Both endings run in one scenario, so the second pass also shows that the first left nothing
    // behind that upsets the hand-over.
    for (const int winner : {0, 2}) {
        SCOPED_TRACE(winner == 0 ? "victory" : "game over");
        s.core().AllPrincess[winner]->TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
        EXPECT_TRUE(endMusic->loop);
        // The loop must still be silent at 1.2 seconds and running, but under half volume, at 1.7
        // seconds. A change to the delay or to the fade has to keep within these two marks.
        s.RunFor(1.2f);
        EXPECT_FALSE(endMusic->IsPlaying()) << "the jingle is heard alone";
        EXPECT_FALSE(music->IsPlaying());
        s.RunFor(0.5f);
        EXPECT_EQ(manager->currentMusicSource, endMusic);
        EXPECT_TRUE(endMusic->IsPlaying());
        EXPECT_LT(endMusic->volume, 0.5f) << "fading in";
        // One second more than the clip's length, so the source has passed its end at least once
        // and the fade-in is complete.
        s.RunFor(endMusic->clip->Length() + 1);
        EXPECT_TRUE(endMusic->IsPlaying()) << "it loops for as long as the screen stays";
        EXPECT_GT(endMusic->volume, 0.95f);

        s.Warmup(s.core().CurrentLevelIdx);
        EXPECT_EQ(manager->currentMusicSource, music);
        s.RunFor(1.1f);
        EXPECT_FALSE(endMusic->IsPlaying());
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_GT(music->volume, 0.95f);
        // The warm-up alone does not start play, so the next pass needs a running level again.
        steps::StartWithStillAIs(s);
    }
}

TEST_F(Sounds, AnEndScreenLeftDuringItsJingleNeverStartsTheLoop) {
    s.core().AllPrincess[0]->TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    // Leaves well before the loop is due: the test above still finds it silent at 1.2 seconds.
    s.RunFor(0.6f);
    s.Warmup(s.core().CurrentLevelIdx);
    // Long enough for a delayed start that was not cancelled to show itself, as the loop is
    // otherwise running by 1.7 seconds.
    s.RunFor(3);
    EXPECT_FALSE(endMusic->IsPlaying());
    EXPECT_EQ(manager->currentMusicSource, music);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(Sounds, TheAudioSwitchSilencesEffectsAndMusicWithoutStoppingThem) {
    const Ref<engine::AudioMixer> mixer = manager->mixer;
    manager->SetSFXEnabled(false);
    manager->SetMusicEnabled(false);
    float sfx = 0, tune = 0;
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", sfx));
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", tune));
    EXPECT_EQ(sfx, -100);
    EXPECT_EQ(tune, -100);
    s.Frames(2);
    std::vector<float> out(256);
    engine::AudioEngine::Instance().MixInto(out.data(), 128);
    // The samples must be exactly zero, not merely quiet.
    for (float v : out)
        EXPECT_EQ(v, 0);
    // The silence comes from the mixer's volumes, so the music goes on underneath and need not be
    // started again.
    EXPECT_TRUE(music->IsPlaying());
    manager->SetSFXEnabled(true);
    manager->SetMusicEnabled(true);
    EXPECT_TRUE(s.world().log().Lines().empty());
}

} // namespace
