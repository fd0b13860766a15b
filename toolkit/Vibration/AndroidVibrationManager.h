#pragma once

#include "platform/core/ProcessState.h"
#include "platform/services/JavaBridge.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Toolkit::Vibration {

// Drives the phone's vibrator service through the engine's Java bridge. Level 26 brought
// vibration effects with amplitudes; below it the legacy vibrate calls are used and amplitudes are
// dropped. All state is shared (kept in the ProcessState); the handles are made on first use and
// kept for the process.
// Without a vibrator service every operation does nothing and the queries answer false.
class AndroidVibrationManager {
public:
    AndroidVibrationManager() = delete;

    static void CreateOneShot(std::int64_t milliseconds);
    // amplitude: 1-255, or -1 for the phone's default.
    static void CreateOneShot(std::int64_t milliseconds, int amplitude);
    // timings alternate off and on, starting off; repeat is the index to loop from, -1 for once.
    static void CreateWaveform(std::span<const std::int64_t> timings, int repeat);
    static void CreateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                               int repeat);
    // Plays the effect made by the named static factory of the effect class.
    static void CreateVibrationEffect(std::string_view function, std::span<const engine::JavaValue> args);
    static void OldVibrate(std::int64_t milliseconds);
    static void OldVibrate(std::span<const std::int64_t> pattern, int repeat);
    static bool HasVibrator();
    static bool HasAmplituideControl();
    static void Cancel();
    // The platform level; 0 when it cannot be read, which keeps to the legacy calls.
    static int getSDKInt();
    static engine::JavaClass GetVibrationEffectClass();
    static int GetDefaultAmplitude();
    static bool IsSupport() { return true; }

private:
    static constexpr int kEffectsLevel = 26;

    static void SetUp();
    static bool CallBool(std::string_view method);

    // A restart of the process state forgets every handle and cache without releasing them (they may
    // belong to a bridge that is gone), so that the next use sets up again on the bridge installed then.
    struct Shared {
        bool setUpDone = false;
        engine::JavaClass playerClass;
        engine::JavaObject currentActivity;
        engine::JavaObject vibrator;
        engine::JavaClass vibrationEffectClass;
        std::optional<int> defaultAmplitude;
        std::optional<bool> hasVibrator;
        std::optional<bool> hasAmplitudeControl;
        std::optional<int> sdkInt;
    };
    static inline bool& setUpDone = engine::ProcessState::Get<Shared>().setUpDone;
    static inline engine::JavaClass& playerClass = engine::ProcessState::Get<Shared>().playerClass;
    static inline engine::JavaObject& currentActivity = engine::ProcessState::Get<Shared>().currentActivity;
    static inline engine::JavaObject& vibrator = engine::ProcessState::Get<Shared>().vibrator;
    static inline engine::JavaClass& vibrationEffectClass =
        engine::ProcessState::Get<Shared>().vibrationEffectClass;
    static inline std::optional<int>& defaultAmplitude = engine::ProcessState::Get<Shared>().defaultAmplitude;
    static inline std::optional<bool>& _hasVibrator = engine::ProcessState::Get<Shared>().hasVibrator;
    static inline std::optional<bool>& _hasAmplitudeControl =
        engine::ProcessState::Get<Shared>().hasAmplitudeControl;
    static inline std::optional<int>& _sdkInt = engine::ProcessState::Get<Shared>().sdkInt;
};

} // namespace Toolkit::Vibration
