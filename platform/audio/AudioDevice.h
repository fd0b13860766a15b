#pragma once

namespace engine {

// Where the mix goes: a sound device that pulls it on its own thread, or the null back end.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once a frame with the frame's real time. A real device pulls the mix by itself and ignores it.
    virtual void Advance(float seconds) = 0;
    virtual bool IsSoundDevice() const = 0;
};

} // namespace engine
