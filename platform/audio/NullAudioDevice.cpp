#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioDevice::Advance(float seconds) {
    if (seconds <= 0) return;
    pendingFrames_ += static_cast<double>(seconds) * AudioEngine::kSampleRate;
    // A long stall (a debugger, a slow load) is not replayed: at most one second is caught up.
    pendingFrames_ = std::min(pendingFrames_, static_cast<double>(AudioEngine::kSampleRate));
    auto frames = static_cast<int>(std::floor(pendingFrames_ + 1e-6));
    pendingFrames_ = std::max(0.0, pendingFrames_ - frames);
    // In the same chunks as a mix would take, so that the voices' positions come out the same.
    while (frames > 0) {
        const int chunk = std::min(frames, kChunkFrames);
        engine_.Skip(chunk);
        frames -= chunk;
    }
}

} // namespace engine
