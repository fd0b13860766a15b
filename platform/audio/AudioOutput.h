#pragma once

namespace engine {

// The process's sound output. Until Start opens a device, and whenever none opens, the null back end
// stands in: sounds are mixed at the pace of the frame clock and not heard.
struct AudioOutput {
    // Opens the default sound device, or under headless (or when none opens) keeps the null back end
    // and logs one information line saying so.
    static void Start(bool headless);
    // Closes the device; the null back end takes over.
    static void Stop();
    static bool HasSoundDevice();
    // True from a headless Start until Stop: nothing will ever be heard, so sounds loaded meanwhile keep
    // their own rate instead of being resampled to the mixer's (the mixer steps through any rate).
    static bool Silent();
    // Called by the scene's audio world once a frame with the frame's real time.
    static void Advance(float seconds);

    static constexpr const char* kHeadlessLine = "audio: headless run, sounds are silent";
    static constexpr const char* kNoDeviceLine = "audio: no sound device, sounds are silent";
};

} // namespace engine
