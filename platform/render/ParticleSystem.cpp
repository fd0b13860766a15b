/*
 * Keeps the clock and particle count of a burst effect: Play starts a cycle, Update ends or
 * repeats it, and disabling resets it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(ParticleSystem)

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
    Burst();
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particleCount_ = 0;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Particles().Add(*this);
    if (playOnAwake) Play();
}

// A cycle ends when its time is up and its particles die with it; a looping system that still plays
// bursts again.
void ParticleSystem::Update() {
    // A stopped system with particles out still runs its clock, so they vanish at the cycle's end.
    if (!playing_ && particleCount_ == 0) return;
    time_ += Time::Delta();
    if (time_ < duration) return;
    particleCount_ = 0;
    // A zero duration cannot loop; it ends here instead.
    if (loop && playing_ && duration > 0) {
        // Keeps the overshoot: with duration 1, time 1.25 continues from 0.25. A long step still
        // gives one burst.
        time_ = Mathf::Repeat(time_, duration);
        Burst();
        return;
    }
    time_ = 0;
    playing_ = false;
}

void ParticleSystem::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Particles().Remove(*this);
    Stop();
    Clear();
    time_ = 0;
}

void ParticleSystem::Burst() {
    particleCount_ = burstCount;
    ++bursts_;
}

} // namespace engine
