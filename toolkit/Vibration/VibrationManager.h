#pragma once

#include <cstdint>
#include <string>

namespace Toolkit::Vibration {

// Short vibrations of three strengths requested by game events. A request is played unless the
// switch is off or it comes within MinDelay of the last played one without being stronger. All
// state is shared, one copy per process.
class VibrationManager {
public:
    // Its names are also the texts of the log lines.
    enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

    VibrationManager() = delete;

    static void Vibrate(VibrationType type);
    // The type's name; a value outside the enumeration prints as its number.
    static std::string TypeName(VibrationType type);
    // Puts every shared field back to its initial value.
    static void ResetForTests();

    // Master switch, written from the player's settings.
    static inline bool Enabled = true;
    // Seconds two vibrations must be apart when the second is not stronger.
    static inline float MinDelay = 0.1f;
    // Durations in milliseconds and amplitudes on the phone's 1-255 scale (-1: its default).
    static inline std::int64_t AndroidSmallLen = 25;
    static inline int AndroidSmallAmplitude = 64;
    static inline std::int64_t AndroidMediumLen = 100;
    static inline int AndroidMediumAmplitude = 128;
    static inline std::int64_t AndroidBigLen = 300;
    static inline int AndroidBigAmplitude = -1;
    // Writes a debug log line for every request.
    static inline bool LogEnabled = true;

private:
    // Frame-clock seconds of the last played request; -1 lets the first request of a run play.
    static inline float lastVibrationFrameTime = -1;
    static inline VibrationType lastVibrationType = VibrationType::SMALL;
};

} // namespace Toolkit::Vibration
