#pragma once

#include "platform/core/Colour.h"
#include "platform/scene/Component.h"

namespace engine {

// A burst effect: each cycle of `duration` seconds (scaled time) starts with `burstCount` particles;
// a looping system starts a new cycle when one ends, a non-looping one stops playing after its first.
// The particles themselves are the renderer's business; this component keeps what plays and when.
class ParticleSystem : public Component {
    RF_OBJECT(ParticleSystem)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("startColour", startColour);
        v("burstCount", burstCount);
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }

    Colour startColour = Colour::White();
    int burstCount = 10;
    float duration = 1; // s
    bool loop = false;
    bool playOnAwake = true; // plays whenever the object becomes active

    // Starts a cycle from the beginning unless the system is already playing.
    void Play();
    // Ends emission; the particles already out stay until the cycle's end or Clear.
    void Stop();
    // Removes the particles already out; a playing system goes on playing.
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Particles out now.
    int ParticleCount() const { return particleCount_; }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }
    // How many times Play started the system, and how many bursts it has emitted, since its creation.
    int PlayCount() const { return playCount_; }
    int BurstCount() const { return bursts_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Burst();

    bool playing_ = false; // emitting: a looping system bursts again at the end of each cycle
    float time_ = 0;
    int particleCount_ = 0;
    int playCount_ = 0;
    int bursts_ = 0;
};

} // namespace engine
