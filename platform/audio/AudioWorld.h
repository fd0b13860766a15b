#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace engine {

class AudioEngine;
class AudioSource;

// The scene's side of the mixer, stepped once a frame after LateUpdate: it lets the sound output move
// on by the frame's real time (the null back end consumes the mix at that pace), then starts the
// sounds asked for during the frame, refreshes the playing ones and forgets those that ended, and sets
// the master level from the scene's listeners.
class AudioWorld : public SceneSystem {
public:
    // The scene's audio world, created on first use.
    static AudioWorld& Of(Scene& scene);
    ~AudioWorld() override;

    void Track(AudioSource& source);
    void CountListener(int change) { listeners_ += change; }
    void CountEnabledListener(int change) { enabledListeners_ += change; }

    void Render() override;
    // The frame step without moving the output on, for tests that mix by hand.
    void Sync();

    std::size_t TrackedCount() const { return tracked_.size(); }

    static constexpr const char* kNoListenerLine =
        "There is no audio listener in the scene: sounds are silent";

private:
    std::vector<Ref<AudioSource>> tracked_; // sources with a sound asked for or playing
    int listeners_ = 0;
    int enabledListeners_ = 0;
    bool warnedNoListener_ = false;
};

} // namespace engine
