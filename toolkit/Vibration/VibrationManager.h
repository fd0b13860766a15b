#pragma once

#include <cstdint>
#include <string>

#include "platform/core/ProcessState.h"

namespace Toolkit::Vibration {

// Short vibrations of three strengths requested by game events. A request is played unless the
// switch is off or it comes within MinDelay of the last played one without being stronger. All
// state is shared, one copy per process (kept in the ProcessState).
class VibrationManager {
public:
    // Its names are also the texts of the log lines.
    enum class VibrationType { SMALL = 0, MEDIUM = 1, BIG = 2 };

    struct Shared {
        bool enabled = true;
        float minDelay = 0.1f;
        std::int64_t androidSmallLen = 25;
        int androidSmallAmplitude = 64;
        std::int64_t androidMediumLen = 100;
        int androidMediumAmplitude = 128;
        std::int64_t androidBigLen = 300;
        int androidBigAmplitude = -1;
        bool logEnabled = true;
        float lastVibrationFrameTime = -1;
        VibrationType lastVibrationType = VibrationType::SMALL;
    };

    VibrationManager() = delete;

    static void Vibrate(VibrationType type);
    // The type's name; a value outside the enumeration prints as its number.
    static std::string TypeName(VibrationType type);

    // Master switch, written from the player's settings.
    static inline bool& Enabled = engine::ProcessState::Get<Shared>().enabled;
    // Seconds two vibrations must be apart when the second is not stronger.
    static inline float& MinDelay = engine::ProcessState::Get<Shared>().minDelay;
    // Durations in milliseconds and amplitudes on the phone's 1-255 scale (-1: its default).
    static inline std::int64_t& AndroidSmallLen = engine::ProcessState::Get<Shared>().androidSmallLen;
    static inline int& AndroidSmallAmplitude = engine::ProcessState::Get<Shared>().androidSmallAmplitude;
    static inline std::int64_t& AndroidMediumLen = engine::ProcessState::Get<Shared>().androidMediumLen;
    static inline int& AndroidMediumAmplitude = engine::ProcessState::Get<Shared>().androidMediumAmplitude;
    static inline std::int64_t& AndroidBigLen = engine::ProcessState::Get<Shared>().androidBigLen;
    static inline int& AndroidBigAmplitude = engine::ProcessState::Get<Shared>().androidBigAmplitude;
    // Writes a debug log line for every request.
    static inline bool& LogEnabled = engine::ProcessState::Get<Shared>().logEnabled;

private:
    // Frame-clock seconds of the last played request; -1 lets the first request of a run play.
    static inline float& lastVibrationFrameTime = engine::ProcessState::Get<Shared>().lastVibrationFrameTime;
    static inline VibrationType& lastVibrationType = engine::ProcessState::Get<Shared>().lastVibrationType;
};

} // namespace Toolkit::Vibration
