/*
 * Carries vibration requests over the Java bridge to Android's vibrator service. Each request
 * first makes sure the shared handles are set up, then picks its path by platform level: from 26
 * on, an effect object is built and played, and below that the legacy vibrate call is made.
 * Handles, the level and the answers to queries are cached in the shared state, so later requests
 * reuse them.
 */
#include "toolkit/Vibration/AndroidVibrationManager.h"

#include <array>
#include <variant>
#include <vector>

namespace Toolkit::Vibration {
namespace {

engine::JavaBridge& Bridge() {
    return engine::JavaBridge::Instance();
}

// Copies the span into a vector, because a span does not own its elements and a bridge argument
// holds a value.
std::vector<std::int64_t> Longs(std::span<const std::int64_t> values) {
    return {values.begin(), values.end()};
}

} // namespace

// The first use of any operation finds the activity through the engine's player class and asks
// it for the vibrator service.
void AndroidVibrationManager::SetUp() {
    // The flag goes up before the lookups, so a failed set-up is not tried again: later calls find
    // an empty vibrator and do nothing.
    if (setUpDone) return;
    setUpDone = true;
    engine::JavaBridge& bridge = Bridge();
    playerClass = bridge.FindClass(engine::kJavaPlayerClass);
    currentActivity = bridge.GetStaticObject(playerClass, engine::kJavaCurrentActivityField);
    const std::array<engine::JavaValue, 1> service{std::string("vibrator")};
    const engine::JavaValue answer =
        currentActivity ? bridge.Call(currentActivity, "getSystemService", service) : engine::JavaValue{};
    const auto* object = std::get_if<engine::JavaObject>(&answer);
    vibrator = object ? *object : engine::JavaObject{};
    defaultAmplitude.reset();
    _hasVibrator.reset();
    _hasAmplitudeControl.reset();
    _sdkInt.reset();
}

// A missing vibrator or an answer that is not a bool counts as false.
bool AndroidVibrationManager::CallBool(std::string_view method) {
    if (!vibrator) return false;
    const engine::JavaValue answer = Bridge().Call(vibrator, method, {});
    const bool* value = std::get_if<bool>(&answer);
    return value && *value;
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds) {
    SetUp();
    // The default amplitude is asked for only on the effects path, since the class that defines it
    // exists from level 26.
    if (getSDKInt() < kEffectsLevel)
        OldVibrate(milliseconds);
    else
        CreateOneShot(milliseconds, GetDefaultAmplitude());
}

void AndroidVibrationManager::CreateOneShot(std::int64_t milliseconds, int amplitude) {
    SetUp();
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(milliseconds);
        return;
    }
    // The C++ types pick the Java argument types: createOneShot takes a long and an int, hence the
    // explicit 32-bit amplitude.
    const std::array<engine::JavaValue, 2> args{milliseconds, std::int32_t{amplitude}};
    CreateVibrationEffect("createOneShot", args);
}

void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings, int repeat) {
    SetUp();
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(timings, repeat);
        return;
    }
    const std::array<engine::JavaValue, 2> args{Longs(timings), std::int32_t{repeat}};
    CreateVibrationEffect("createWaveform", args);
}

// Each amplitude applies to the timing at the same index. Android refuses arrays of different
// lengths, and then nothing plays.
void AndroidVibrationManager::CreateWaveform(std::span<const std::int64_t> timings,
                                             std::span<const int> amplitudes, int repeat) {
    SetUp();
    if (getSDKInt() < kEffectsLevel) {
        OldVibrate(timings, repeat);
        return;
    }
    const std::array<engine::JavaValue, 3> args{
        Longs(timings), std::vector<std::int32_t>(amplitudes.begin(), amplitudes.end()),
        std::int32_t{repeat}};
    CreateVibrationEffect("createWaveform", args);
}

// The level is not tested here, so a caller must first rule out levels below 26, as the methods
// above do.
void AndroidVibrationManager::CreateVibrationEffect(std::string_view function,
                                                    std::span<const engine::JavaValue> args) {
    SetUp();
    if (!vibrator) return;
    engine::JavaBridge& bridge = Bridge();
    const engine::JavaValue answer = bridge.CallStatic(GetVibrationEffectClass(), function, args);
    const auto* effect = std::get_if<engine::JavaObject>(&answer);
    // A refused effect (the phone throws) is reported by the bridge; there is nothing to play.
    if (!effect || !*effect) return;
    const std::array<engine::JavaValue, 1> vibrateArgs{*effect};
    bridge.Call(vibrator, "vibrate", vibrateArgs);
    // This handle belongs to the one call and is released after playing, unlike the cached
    // vibrator and class handles.
    bridge.Release(*effect);
}

void AndroidVibrationManager::OldVibrate(std::int64_t milliseconds) {
    SetUp();
    if (!vibrator) return;
    const std::array<engine::JavaValue, 1> args{milliseconds};
    Bridge().Call(vibrator, "vibrate", args);
}

// The pattern {0, 100, 50, 100} with repeat -1 waits 0 ms, vibrates 100, rests 50 and vibrates 100
// once; repeat 0 would loop it until Cancel.
void AndroidVibrationManager::OldVibrate(std::span<const std::int64_t> pattern, int repeat) {
    SetUp();
    if (!vibrator) return;
    const std::array<engine::JavaValue, 2> args{Longs(pattern), std::int32_t{repeat}};
    Bridge().Call(vibrator, "vibrate", args);
}

bool AndroidVibrationManager::HasVibrator() {
    SetUp();
    // A false answer is cached too, so the phone is asked once per set-up.
    if (!_hasVibrator) _hasVibrator = CallBool("hasVibrator");
    return *_hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
    SetUp();
    // The level is tested first because hasAmplitudeControl does not exist below 26; older phones
    // get false without a call.
    if (!_hasAmplitudeControl)
        _hasAmplitudeControl = getSDKInt() >= kEffectsLevel && CallBool("hasAmplitudeControl");
    return *_hasAmplitudeControl;
}

void AndroidVibrationManager::Cancel() {
    SetUp();
    if (vibrator) Bridge().Call(vibrator, "cancel", {});
}

int AndroidVibrationManager::getSDKInt() {
    SetUp();
    // An unreadable level is cached as 0 as well. The version class serves only this read, so its
    // handle is released at once.
    if (!_sdkInt) {
        engine::JavaBridge& bridge = Bridge();
        const engine::JavaClass version = bridge.FindClass("android.os.Build$VERSION");
        _sdkInt = version ? bridge.GetStaticInt(version, "SDK_INT").value_or(0) : 0;
        bridge.Release(version);
    }
    return *_sdkInt;
}

engine::JavaClass AndroidVibrationManager::GetVibrationEffectClass() {
    SetUp();
    // The handle is shared, so callers must not release it. A failed lookup leaves it empty and
    // the next call searches again.
    if (!vibrationEffectClass) vibrationEffectClass = Bridge().FindClass("android.os.VibrationEffect");
    return vibrationEffectClass;
}

int AndroidVibrationManager::GetDefaultAmplitude() {
    SetUp();
    if (!defaultAmplitude) {
        // -1 is the phone's documented value, used when the field cannot be read.
        const engine::JavaClass effectClass = GetVibrationEffectClass();
        defaultAmplitude =
            effectClass ? Bridge().GetStaticInt(effectClass, "DEFAULT_AMPLITUDE").value_or(-1) : -1;
    }
    return *defaultAmplitude;
}

} // namespace Toolkit::Vibration
