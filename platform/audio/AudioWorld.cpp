/*
 * Keeps the list of sources that have something to play and steps it in Render. Play enters a
 * source through Track; Sync sets the engine's master level and pause state, then lets each source
 * start or refresh its voice and drops those that report nothing left.
 */
#include "platform/audio/AudioWorld.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <memory>

namespace engine {

AudioWorld& AudioWorld::Of(Scene& scene) {
    if (AudioWorld* world = scene.GetSystem<AudioWorld>()) return *world;
    auto created = std::make_unique<AudioWorld>();
    AudioWorld& world = *created;
    scene.AddSystem(std::move(created));
    return world;
}

// Sources normally stop their sounds as they leave; whatever still plays when the scene goes stops here.
AudioWorld::~AudioWorld() {
    for (const Ref<AudioSource>& source : tracked_)
        if (AudioSource* s = source.TryGet()) s->Stop();
}

void AudioWorld::Track(AudioSource& source) {
    // The flag mirrors membership in the list, so a second Play while tracked adds no duplicate
    // entry.
    if (!source.tracked_) tracked_.emplace_back(source);
    source.tracked_ = true;
    if (listeners_ == 0 && !warnedNoListener_) {
        warnedNoListener_ = true;
        Debug::LogWarning(kNoListenerLine);
    }
}

void AudioWorld::Render() {
    AudioOutput::Advance(Time::UnscaledDelta());
    Sync();
}

void AudioWorld::Sync() {
    AudioEngine& engine = AudioEngine::Instance();
    engine.SetMasterGain(enabledListeners_ > 0 ? AudioListener::volume : 0.0f);
    engine.SetPaused(AudioListener::pause);
    // Swap-and-pop: the order of the tracked sources does not matter.
    for (std::size_t i = 0; i < tracked_.size();) {
        AudioSource* source = tracked_[i].TryGet();
        if (source && source->Sync(engine)) {
            ++i;
            continue;
        }
        if (source) source->tracked_ = false;
        // The last entry moves into slot i, and i stays put so that the moved source is synced
        // too.
        tracked_[i] = tracked_.back();
        tracked_.pop_back();
    }
}

} // namespace engine
