/*
 * Imitates on the desktop the few Android classes needed for vibration, so code written against
 * the Java bridge can run there. Class and object handles are ids in one table, whose entries hold
 * the class name and, for an effect, its duration and amplitude. An access turns the handle into a
 * class name, dispatches on class, member and exact argument types, and hands the outcome to
 * Record, where an empty optional means failure. Successful vibrations end in Play, which tells
 * the listener one duration and one amplitude.
 */
#include "platform/services/DesktopJavaBridge.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kActivityClass = "android.app.Activity";
constexpr std::string_view kVibratorClass = "android.os.Vibrator";
constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
constexpr std::string_view kEffectClass = "android.os.VibrationEffect";
// The first platform level with vibration effects and amplitude control.
constexpr int kEffectsLevel = 26;
// Lies outside the 0 to 255 scale, so it has to be tested for separately wherever amplitudes are
// compared.
constexpr int kDefaultAmplitude = -1;
constexpr int kMaxAmplitude = 255;

// True when the arguments have exactly these types in this order. Nothing is converted, so a
// 32-bit integer does not match a 64-bit parameter. The size test comes first because the fold
// below indexes args once per type, from left to right.
template <class... T>
bool Matches(std::span<const JavaValue> args) {
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    return (std::holds_alternative<T>(args[i++]) && ...);
}

// Accepts the default or a value up to 255. Zero is allowed only for waveform segments, where it
// means a silent one.
bool ValidAmplitude(int amplitude, bool zeroAllowed) {
    return amplitude == kDefaultAmplitude ||
           (amplitude >= (zeroAllowed ? 0 : 1) && amplitude <= kMaxAmplitude);
}

// A repeat of -1 means no repetition, and any other value is an index into timings: four timings
// allow -1 to 3. Empty patterns and negative times are refused.
bool ValidPattern(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    return !timings.empty() && repeat >= -1 && repeat < static_cast<std::int32_t>(timings.size()) &&
           std::all_of(timings.begin(), timings.end(), [](std::int64_t t) { return t >= 0; });
}

// Time spent vibrating in one pass of a pattern that alternates off and on, starting off.
std::int64_t OnTime(const std::vector<std::int64_t>& timings) {
    std::int64_t total = 0;
    // Odd indexes are the vibrating segments: {100, 200, 50, 300} gives 200 + 300 = 500, and a
    // single entry gives 0.
    for (std::size_t i = 1; i < timings.size(); i += 2)
        total += timings[i];
    return total;
}

template <class T>
std::string DescribeArray(const std::vector<T>& values, std::string_view suffix) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]) + std::string(suffix);
    return text + "]";
}

} // namespace

// The L suffix tells a 64-bit integer from a 32-bit one in the text, so a call with the wrong
// width can be spotted.
std::string Describe(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const std::vector<std::int64_t>& a) const { return DescribeArray(a, "L"); }
        std::string operator()(const std::vector<std::int32_t>& a) const { return DescribeArray(a, ""); }
        std::string operator()(JavaObject o) const { return o ? "object" : "null"; }
    };
    return std::visit(Visitor{}, value);
}

// A one-shot effect reads "static android.os.VibrationEffect.createOneShot(40L, -1) -> object".
// Fields have no parentheses, and a call that returned nothing has no arrow.
std::string Describe(const JavaCall& call) {
    if (call.kind == JavaCallKind::FindClass)
        return "class " + call.className + (call.failed ? " (failed)" : "");
    std::string text = call.kind == JavaCallKind::Method ? "" : "static ";
    text += (call.className.empty() ? "(released handle)" : call.className) + "." + call.member;
    if (call.kind != JavaCallKind::StaticField) {
        text += "(";
        for (std::size_t i = 0; i < call.args.size(); ++i)
            text += (i ? ", " : "") + Describe(call.args[i]);
        text += ")";
    }
    if (call.failed) return text + " (failed)";
    if (!std::holds_alternative<std::monostate>(call.result)) text += " -> " + Describe(call.result);
    return text;
}

bool DesktopJavaBridge::KnowsClass(std::string_view name) const {
    // The effect class exists from level 26 on, so on lower levels FindClass fails for it and
    // callers must use the older vibrate forms.
    if (name == kEffectClass) return sdkInt_ >= kEffectsLevel;
    return name == kJavaPlayerClass || name == kActivityClass || name == kVibratorClass ||
           name == kVersionClass;
}

// Classes and objects share one id space, so the kind is checked too: an object's id used as a
// class finds nothing. The result points into the table and must not be used after the entry is
// released.
const DesktopJavaBridge::Entry* DesktopJavaBridge::Find(std::uint32_t id, bool isClass) const {
    const auto it = handles_.find(id);
    return it != handles_.end() && it->second.isClass == isClass ? &it->second : nullptr;
}

// The counter does not go back on a release, so an old handle is found missing instead of naming a
// newer entry.
std::uint32_t DesktopJavaBridge::Add(Entry entry) {
    const std::uint32_t id = nextId_++;
    handles_.emplace(id, std::move(entry));
    return id;
}

JavaObject DesktopJavaBridge::NewObject(std::string_view className) {
    return JavaObject{Add(Entry{std::string(className), false})};
}

// An empty name stands for a handle that is not in the table; the accessors below treat it as a
// failed call.
std::string DesktopJavaBridge::ClassOf(std::uint32_t id, bool isClass) const {
    const Entry* entry = Find(id, isClass);
    return entry ? entry->className : std::string();
}

void DesktopJavaBridge::Remember(JavaCall call) {
    // The log is bounded: at the limit, the oldest call makes room for the new one.
    if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
    calls_.push_back(std::move(call));
}

// Takes an empty result as failure, while a result holding an empty JavaValue is a success that
// returns nothing. A failed call yields an empty JavaValue as well, so the caller can tell the two
// apart only by the recorded failed flag or the warning.
JavaValue DesktopJavaBridge::Record(JavaCallKind kind, std::string className, std::string_view member,
                                    std::span<const JavaValue> args, std::optional<JavaValue> result) {
    if (!result)
        Debug::LogWarning(
            Format("Java call failed: {0}.{1}", className.empty() ? "(released handle)" : className, member));
    // className is moved here, so the warning above has to come first.
    Remember(JavaCall{kind, std::move(className), std::string(member),
                      std::vector<JavaValue>(args.begin(), args.end()), result.value_or(JavaValue{}),
                      !result});
    // result was moved from or copied into the log entry, so the value is read back from there.
    return calls_.back().result;
}

JavaClass DesktopJavaBridge::FindClass(std::string_view name) {
    const bool known = KnowsClass(name);
    if (!known) Debug::LogWarning(Format("Java class not found: {0}", name));
    Remember(JavaCall{JavaCallKind::FindClass, std::string(name), {}, {}, {}, !known});
    // Each successful lookup adds its own handle, even for a class found before, and each one
    // stays in the table until it is released.
    return known ? JavaClass{Add(Entry{std::string(name), true})} : JavaClass{};
}

std::optional<std::int32_t> DesktopJavaBridge::StaticIntField(std::string_view className,
                                                              std::string_view field) const {
    if (className == kVersionClass && field == "SDK_INT") return sdkInt_;
    if (className == kEffectClass && field == "DEFAULT_AMPLITUDE") return kDefaultAmplitude;
    return std::nullopt;
}

std::optional<JavaObject> DesktopJavaBridge::StaticObjectField(std::string_view className,
                                                               std::string_view field) {
    // Each read creates a new activity handle, which the caller has to release.
    if (className == kJavaPlayerClass && field == kJavaCurrentActivityField) return NewObject(kActivityClass);
    return std::nullopt;
}

std::optional<std::int32_t> DesktopJavaBridge::GetStaticInt(JavaClass javaClass, std::string_view field) {
    std::string className = ClassOf(javaClass.id, true);
    // Worked out before Record, which takes className away by move.
    const std::optional<std::int32_t> value =
        className.empty() ? std::nullopt : StaticIntField(className, field);
    Record(JavaCallKind::StaticField, std::move(className), field, {},
           value ? std::optional<JavaValue>(*value) : std::nullopt);
    return value;
}

JavaObject DesktopJavaBridge::GetStaticObject(JavaClass javaClass, std::string_view field) {
    std::string className = ClassOf(javaClass.id, true);
    const std::optional<JavaObject> value =
        className.empty() ? std::nullopt : StaticObjectField(className, field);
    Record(JavaCallKind::StaticField, std::move(className), field, {},
           value ? std::optional<JavaValue>(*value) : std::nullopt);
    // A failed read gives the caller a null handle.
    return value.value_or(JavaObject{});
}

JavaValue DesktopJavaBridge::CallStatic(JavaClass javaClass, std::string_view method,
                                        std::span<const JavaValue> args) {
    std::string className = ClassOf(javaClass.id, true);
    std::optional<JavaValue> result =
        className.empty() ? std::nullopt : StaticMethod(className, method, args);
    return Record(JavaCallKind::StaticMethod, std::move(className), method, args, std::move(result));
}

JavaValue DesktopJavaBridge::Call(JavaObject object, std::string_view method,
                                  std::span<const JavaValue> args) {
    std::string className = ClassOf(object.id, false);
    std::optional<JavaValue> result = className.empty() ? std::nullopt : Method(className, method, args);
    return Record(JavaCallKind::Method, std::move(className), method, args, std::move(result));
}

void DesktopJavaBridge::Release(JavaClass javaClass) {
    // Releasing a null handle gives no warning.
    if (javaClass && !Find(javaClass.id, true)) Debug::LogWarning("Java class handle released twice");
    handles_.erase(javaClass.id);
}

void DesktopJavaBridge::Release(JavaObject object) {
    if (object && !Find(object.id, false)) Debug::LogWarning("Java object handle released twice");
    handles_.erase(object.id);
}

std::optional<JavaValue> DesktopJavaBridge::StaticMethod(std::string_view className, std::string_view method,
                                                         std::span<const JavaValue> args) {
    if (className != kEffectClass) return std::nullopt;
    if (method == "createOneShot") return CreateOneShot(args);
    if (method == "createWaveform") return CreateWaveform(args);
    return std::nullopt;
}

// Three outcomes must be kept apart: nullopt is a failed call, JavaObject{} is a null reference,
// and JavaValue{} is a method that returns nothing.
std::optional<JavaValue> DesktopJavaBridge::Method(std::string_view className, std::string_view method,
                                                   std::span<const JavaValue> args) {
    if (className == kActivityClass && method == "getSystemService" && Matches<std::string>(args)) {
        // Unknown services are null, not an error.
        if (std::get<std::string>(args[0]) == "vibrator") return NewObject(kVibratorClass);
        return JavaObject{};
    }
    if (className != kVibratorClass) return std::nullopt;
    if (method == "vibrate") return Vibrate(args);
    if (method == "hasVibrator" && args.empty()) return hasVibrator_;
    // Below level 26 this falls through to the failure at the end, as for a method that does not
    // exist.
    if (method == "hasAmplitudeControl" && args.empty() && sdkInt_ >= kEffectsLevel)
        return hasAmplitudeControl_;
    if (method == "cancel" && args.empty()) {
        // The listener learns of a cancel as a vibration of zero length and zero amplitude.
        Play(0, 0);
        return JavaValue{};
    }
    return std::nullopt;
}

std::optional<JavaValue> DesktopJavaBridge::CreateOneShot(std::span<const JavaValue> args) {
    if (!Matches<std::int64_t, std::int32_t>(args)) return std::nullopt;
    const std::int64_t ms = std::get<std::int64_t>(args[0]);
    const std::int32_t amplitude = std::get<std::int32_t>(args[1]);
    // The phone refuses empty vibrations and amplitudes off its scale.
    if (ms <= 0 || !ValidAmplitude(amplitude, false)) return std::nullopt;
    // Creating an effect plays nothing. The arguments (40L, 128) are kept as 40 ms at amplitude
    // 128 until Vibrate is given this handle.
    return JavaObject{Add(Entry{std::string(kEffectClass), false, ms, amplitude})};
}

std::optional<JavaValue> DesktopJavaBridge::CreateWaveform(std::span<const JavaValue> args) {
    // The form without amplitudes alternates off and on, starting off. The repeat index is checked
    // but not kept, since the entry describes a single pass.
    if (Matches<std::vector<std::int64_t>, std::int32_t>(args)) {
        const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
        if (!ValidPattern(timings, std::get<std::int32_t>(args[1]))) return std::nullopt;
        return JavaObject{Add(Entry{std::string(kEffectClass), false, OnTime(timings), kDefaultAmplitude})};
    }
    if (!Matches<std::vector<std::int64_t>, std::vector<std::int32_t>, std::int32_t>(args))
        return std::nullopt;
    const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
    const auto& amplitudes = std::get<std::vector<std::int32_t>>(args[1]);
    // Equal sizes are required because the loop below indexes both arrays with the same i.
    if (!ValidPattern(timings, std::get<std::int32_t>(args[2])) || amplitudes.size() != timings.size() ||
        !std::all_of(amplitudes.begin(), amplitudes.end(), [](int a) { return ValidAmplitude(a, true); }))
        return std::nullopt;
    // One rumble for the pass: the time of the segments that vibrate, at the strongest of them
    // (the default amplitude when any segment asks for it).
    std::int64_t ms = 0;
    int amplitude = 0;
    // Timings {0, 50, 30, 100} with amplitudes {0, 80, 0, 200} give 50 + 100 = 150 ms at amplitude
    // 200. If the 80 were -1, the result would be 150 ms at -1.
    for (std::size_t i = 0; i < timings.size(); ++i) {
        if (amplitudes[i] == 0) continue;
        ms += timings[i];
        // Both sides are tested for the default because it is -1, which std::max would lose to any
        // real amplitude.
        amplitude = amplitude == kDefaultAmplitude || amplitudes[i] == kDefaultAmplitude
                        ? kDefaultAmplitude
                        : std::max(amplitude, amplitudes[i]);
    }
    return JavaObject{Add(Entry{std::string(kEffectClass), false, ms, amplitude})};
}

// Accepts an effect object, a duration, or a pattern with a repeat index. The argument types
// select the form, and anything else fails.
std::optional<JavaValue> DesktopJavaBridge::Vibrate(std::span<const JavaValue> args) {
    // On lower levels an effect argument matches neither form below, so the call fails.
    if (Matches<JavaObject>(args) && sdkInt_ >= kEffectsLevel) {
        const Entry* effect = Find(std::get<JavaObject>(args[0]).id, false);
        // Any object handle can be passed in, so the class is checked before its duration and
        // amplitude are used.
        if (!effect || effect->className != kEffectClass) return std::nullopt;
        Play(effect->ms, effect->amplitude);
        return JavaValue{};
    }
    if (Matches<std::int64_t>(args)) {
        Play(std::get<std::int64_t>(args[0]), kDefaultAmplitude);
        return JavaValue{};
    }
    if (Matches<std::vector<std::int64_t>, std::int32_t>(args)) {
        const auto& pattern = std::get<std::vector<std::int64_t>>(args[0]);
        if (!ValidPattern(pattern, std::get<std::int32_t>(args[1]))) return std::nullopt;
        // Reported as one stretch: {0, 100, 50, 100} reaches the listener as 200 ms at the default
        // amplitude.
        Play(OnTime(pattern), kDefaultAmplitude);
        return JavaValue{};
    }
    return std::nullopt;
}

// Without a vibrator or a listener nothing is reported, yet the Java call that led here still
// counts as successful.
void DesktopJavaBridge::Play(std::int64_t ms, int amplitude) const {
    if (hasVibrator_ && listener_) listener_(ms, amplitude);
}

} // namespace engine
