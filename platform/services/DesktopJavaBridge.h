#pragma once

#include "platform/services/JavaBridge.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class JavaCallKind { FindClass, StaticField, StaticMethod, Method };

// One request that reached the desktop bridge.
struct JavaCall {
    JavaCallKind kind = JavaCallKind::Method;
    // The class looked up, or the class of the static member or of the object called.
    std::string className;
    // The field or method; empty for a class lookup.
    std::string member;
    std::vector<JavaValue> args;
    JavaValue result;
    // No such class, member or signature, a released handle, or arguments the phone would refuse.
    bool failed = false;

    bool operator==(const JavaCall&) const = default;
};

// Readable texts of a value and of a recorded call, e.g. "25L" (a long), "[0, 64]" (an int[]) and
// "static android.os.VibrationEffect.createOneShot(25L, 64) -> object"; objects print without ids.
std::string Describe(const JavaValue& value);
std::string Describe(const JavaCall& call);

// The Java bridge of the desktop build: it simulates the phone classes the haptics call (the
// engine's player class and its activity, the platform level, vibration effects and the vibrator
// service) and records every request for tests. Anything else is a recorded failure with a
// warning and an empty result.
class DesktopJavaBridge : public JavaBridge {
public:
    // Told of every vibration the simulated vibrator plays: its length and its amplitude (1-255,
    // -1 for the default). A cancel reports 0 ms and amplitude 0. A desktop build can rumble a game
    // controller from it.
    using VibrationListener = std::function<void(std::int64_t ms, int amplitude)>;

    static constexpr int kDefaultSdkInt = 30;

    JavaClass FindClass(std::string_view name) override;
    std::optional<std::int32_t> GetStaticInt(JavaClass javaClass, std::string_view field) override;
    JavaObject GetStaticObject(JavaClass javaClass, std::string_view field) override;
    JavaValue CallStatic(JavaClass javaClass, std::string_view method,
                         std::span<const JavaValue> args) override;
    JavaValue Call(JavaObject object, std::string_view method, std::span<const JavaValue> args) override;
    void Release(JavaClass javaClass) override;
    void Release(JavaObject object) override;

    // The simulated device. Below level 26 it has no vibration effects, as the phones have not.
    void SetSdkInt(int level) { sdkInt_ = level; }
    int SdkInt() const { return sdkInt_; }
    void SetHasVibrator(bool has) { hasVibrator_ = has; }
    void SetHasAmplitudeControl(bool has) { hasAmplitudeControl_ = has; }
    void SetVibrationListener(VibrationListener listener) { listener_ = std::move(listener); }

    // The last kKeptCalls calls, oldest first: a long run does not grow with every call.
    static constexpr std::size_t kKeptCalls = 1000;
    const std::vector<JavaCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Handles given out and not released yet.
    std::size_t LiveHandles() const { return handles_.size(); }

private:
    // What a handle stands for; an effect also keeps the vibration it plays.
    struct Entry {
        std::string className;
        bool isClass = false;
        std::int64_t ms = 0;
        int amplitude = 0;
    };

    bool KnowsClass(std::string_view name) const;
    const Entry* Find(std::uint32_t id, bool isClass) const;
    // The class name behind a handle; empty for a released or unknown one.
    std::string ClassOf(std::uint32_t id, bool isClass) const;
    std::uint32_t Add(Entry entry);
    JavaObject NewObject(std::string_view className);
    // Keeps the call and answers its result; no result means a failure.
    JavaValue Record(JavaCallKind kind, std::string className, std::string_view member,
                     std::span<const JavaValue> args, std::optional<JavaValue> result);

    std::optional<std::int32_t> StaticIntField(std::string_view className, std::string_view field) const;
    std::optional<JavaObject> StaticObjectField(std::string_view className, std::string_view field);
    std::optional<JavaValue> StaticMethod(std::string_view className, std::string_view method,
                                          std::span<const JavaValue> args);
    std::optional<JavaValue> Method(std::string_view className, std::string_view method,
                                    std::span<const JavaValue> args);
    std::optional<JavaValue> CreateOneShot(std::span<const JavaValue> args);
    std::optional<JavaValue> CreateWaveform(std::span<const JavaValue> args);
    std::optional<JavaValue> Vibrate(std::span<const JavaValue> args);
    void Play(std::int64_t ms, int amplitude) const;

    int sdkInt_ = kDefaultSdkInt;
    bool hasVibrator_ = true;
    bool hasAmplitudeControl_ = true;
    VibrationListener listener_;
    std::unordered_map<std::uint32_t, Entry> handles_;
    std::uint32_t nextId_ = 1;
    void Remember(JavaCall call);

    std::vector<JavaCall> calls_;
};

} // namespace engine
