#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/scene/JsonPath.h"

namespace engine {

// How strict the one value reader is.
enum class ReadPolicy {
    // Authored content: every member names a field, an enumeration takes only its declared values
    // (by name or number) and a list holds at most FieldReader::kMaxListLength entries.
    Content,
    // Saved data: members the record lacks are ignored and an enumeration keeps a value this build
    // does not know (a newer game's inventory category), as long as its type can hold it.
    SavedData,
};

// Thrown while parsing when arrays and objects nest deeper than allowed.
class JsonTooDeep : public std::runtime_error {
public:
    explicit JsonTooDeep(int limit)
        : std::runtime_error("arrays and objects nested deeper than " + std::to_string(limit)) {}
};

// Parses with the parser's callback watching the nesting, so no input can build a value deeper
// than `maxDepth` (whose copies and visits recurse). Throws JsonTooDeep, or the parser's error.
template <class J>
J ParseLimited(std::string_view text, int maxDepth, bool comments) {
    const auto watch = [maxDepth](int depth, typename J::parse_event_t event, J&) {
        const bool opens = event == J::parse_event_t::object_start || event == J::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw JsonTooDeep(maxDepth);
        return true;
    };
    return J::parse(text, watch, true, comments);
}

// Where the reader reports. Fail must not return: it throws the caller's error.
template <class J>
class FieldReadSink {
public:
    virtual ~FieldReadSink() = default;
    [[noreturn]] virtual void Fail(const JsonPath& at, const std::string& problem) = 0;
    // A reference field's value; only content has references to resolve.
    virtual void Reference(void* /*address*/, const FieldOps& /*ops*/, const J& /*value*/,
                           const JsonPath& at) {
        Fail(at, "a reference cannot be stored here");
    }
};

// Reads JSON values (J is the parser's value type, kept out of this header) into fields through
// their field list. Types and ranges are checked by the same code whatever the policy: integers
// within their type, enumerations within theirs, floats finite and within theirs.
template <class J>
class FieldReader {
public:
    static constexpr std::size_t kMaxListLength = 10'000;

    FieldReader(ReadPolicy policy, JsonPath& path, FieldReadSink<J>& sink)
        : policy_(policy), path_(path), sink_(sink) {}

    JsonPath& Path() { return path_; }
    [[noreturn]] void Fail(const std::string& problem) const {
        sink_.Fail(path_, problem);
        std::terminate(); // a sink's Fail throws
    }

    void Read(void* address, const FieldOps& ops, const J& j) {
        switch (ops.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(address) = Bool(j);
            return;
        case FieldKind::Int:
            *static_cast<std::int32_t*>(address) = Integer<std::int32_t>(j);
            return;
        case FieldKind::Int64:
            *static_cast<std::int64_t*>(address) = Integer<std::int64_t>(j);
            return;
        case FieldKind::Float:
            *static_cast<float*>(address) = Number<float>(j);
            return;
        case FieldKind::Double:
            *static_cast<double*>(address) = Number<double>(j);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(address) = String(j);
            return;
        case FieldKind::Vec2: {
            const auto v = Floats(j, 2, 2);
            *static_cast<Vec2*>(address) = {v[0], v[1]};
            return;
        }
        case FieldKind::Vec3:
            *static_cast<Vec3*>(address) = Vector3(j);
            return;
        case FieldKind::Quat:
            *static_cast<Quat*>(address) = Rotation(j);
            return;
        case FieldKind::Colour:
            *static_cast<Colour*>(address) = Tint(j);
            return;
        case FieldKind::Curve:
            *static_cast<AnimationCurve*>(address) = Curve(j);
            return;
        case FieldKind::Enum:
            ops.enumSet(address, Enum(ops, j));
            return;
        case FieldKind::Ref:
            sink_.Reference(address, ops, j, path_);
            return;
        case FieldKind::Record:
            if (!j.is_object()) Fail("expected an object, got " + Describe(j));
            ReadMembers(
                j, [&](FieldVisitor& v) { ops.visitRecord(address, v); }, "");
            return;
        case FieldKind::List:
            if (!j.is_array()) Fail("expected an array, got " + Describe(j));
            if (policy_ == ReadPolicy::Content) CheckCount(j.size());
            ops.listResize(address, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                const JsonPath::Step step(path_, i);
                Read(ops.listElement(address, i), *ops.elementOps, j[i]);
            }
            return;
        }
    }

    // The members of `object` into the fields that `visit(FieldVisitor&)` shows, each read as soon
    // as its field is visited. For content, a member that names no field and is not in `skip` is
    // an error naming `owner` (a type name, or empty).
    template <class Visit>
    void ReadMembers(const J& object, Visit&& visit, std::string_view owner,
                     std::span<const std::string_view> skip = {}) {
        MemberVisitor members(*this, object);
        visit(members);
        if (policy_ != ReadPolicy::Content) return;
        std::size_t known = members.matched;
        for (const std::string_view s : skip)
            known += object.contains(s) ? 1 : 0;
        if (known < object.size()) FailUnknownMember(object, visit, owner, skip);
    }

    // An array of at most kMaxListLength entries (components, children, list fields).
    void CheckCount(std::size_t count) const {
        if (count > kMaxListLength)
            Fail(std::to_string(count) + " entries, more than the " + std::to_string(kMaxListLength) +
                 " allowed");
    }

    bool Bool(const J& j) const {
        if (!j.is_boolean()) Fail("expected a boolean, got " + Describe(j));
        return j.template get<bool>();
    }

    std::string String(const J& j) const {
        if (!j.is_string()) Fail("expected a string, got " + Describe(j));
        return j.template get<std::string>();
    }

    template <class I>
    I Integer(const J& j) const {
        if (!j.is_number_integer()) Fail("expected an integer, got " + Describe(j));
        return static_cast<I>(InRange(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }

    template <class F>
    F Number(const J& j) const {
        if (!j.is_number()) Fail("expected a number, got " + Describe(j));
        const double d = j.template get<double>();
        if (!std::isfinite(d)) Fail("expected a finite number");
        if (std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) Fail("number out of range");
        return static_cast<F>(d);
    }

    Vec3 Vector3(const J& j) const {
        const auto v = Floats(j, 3, 3);
        return {v[0], v[1], v[2]};
    }

    // Three numbers are Euler angles in degrees; four are the quaternion itself.
    Quat Rotation(const J& j) const {
        const auto v = Floats(j, 3, 4);
        return v.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat::Normalize({v[0], v[1], v[2], v[3]});
    }

    static std::string Describe(const J& j) {
        if (j.is_null()) return "null";
        if (j.is_boolean()) return "a boolean";
        if (j.is_string()) return "a string";
        if (j.is_array()) return "an array";
        if (j.is_object()) return "an object";
        return "a number";
    }

private:
    class MemberVisitor final : public RecordJsonVisitor {
    public:
        MemberVisitor(FieldReader& reader, const J& object) : reader_(reader), object_(object) {}
        // Saved records rebuild their mirror state as they are read; content checks it afterwards
        // (a record's Validate) and builds it when loaded.
        RecordJsonStage Stage() const override {
            return reader_.policy_ == ReadPolicy::SavedData ? RecordJsonStage::Reading
                                                            : RecordJsonStage::None;
        }
        void Visit(const FieldAccess& f) override {
            const auto member = object_.find(f.name);
            if (member == object_.end()) return;
            ++matched;
            const JsonPath::Step step(reader_.path_, f.name);
            reader_.Read(f.address, *f.ops, *member);
        }
        std::size_t matched = 0;

    private:
        FieldReader& reader_;
        const J& object_;
    };

    template <class Visit>
    [[noreturn]] void FailUnknownMember(const J& object, Visit& visit, std::string_view owner,
                                        std::span<const std::string_view> skip) {
        std::vector<FieldAccess> fields;
        FieldCollector collector(fields);
        visit(collector);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            const bool known = std::find(skip.begin(), skip.end(), key) != skip.end() ||
                               std::any_of(fields.begin(), fields.end(),
                                           [&](const FieldAccess& f) { return key == f.name; });
            if (known) continue;
            const JsonPath::Step step(path_, key);
            Fail("unknown field \"" + key + "\"" + (owner.empty() ? "" : " of " + std::string(owner)));
        }
        Fail("unknown member");
    }

    std::int64_t InRange(const J& j, std::int64_t min, std::int64_t max) const {
        // Beyond the signed 64-bit range the parser keeps the number unsigned.
        if (j.is_number_unsigned() && j.template get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            Fail("integer out of range");
        const auto v = j.template get<std::int64_t>();
        if (v < min || v > max) Fail("integer out of range");
        return v;
    }

    std::int64_t Enum(const FieldOps& ops, const J& j) const {
        const bool content = policy_ == ReadPolicy::Content;
        if (j.is_number_integer()) {
            const std::int64_t v = InRange(j, ops.enumMin, ops.enumMax);
            if (!content || ops.enumCount == 0) return v;
            for (std::size_t i = 0; i < ops.enumCount; ++i)
                if (ops.enumEntries[i].value == v) return v;
            Fail("unknown value " + std::to_string(v));
        }
        if (j.is_string() && content) {
            const std::string name = j.template get<std::string>();
            for (std::size_t i = 0; i < ops.enumCount; ++i)
                if (ops.enumEntries[i].name == name) return ops.enumEntries[i].value;
            Fail("unknown value \"" + name + "\"");
        }
        Fail(std::string(content ? "expected a name or an integer, got " : "expected an integer, got ") +
             Describe(j));
    }

    std::vector<float> Floats(const J& j, std::size_t min, std::size_t max) const {
        const std::string want =
            min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
        if (!j.is_array() || j.size() < min || j.size() > max)
            Fail("expected an array of " + want + " numbers, got " + Describe(j));
        std::vector<float> v;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Fail("expected an array of " + want + " numbers");
            const JsonPath::Step step(path_, i);
            v.push_back(Number<float>(j[i]));
        }
        return v;
    }

    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Colour Tint(const J& j) const {
        if (j.is_string()) {
            const std::string s = j.template get<std::string>();
            const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            auto byte = [&](std::size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        const auto v = Floats(j, 3, 4);
        return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }

    // Keys as [time, value] or [time, value, inTangent, outTangent].
    AnimationCurve Curve(const J& j) const {
        if (!j.is_array()) Fail("expected an array of keys, got " + Describe(j));
        CheckCount(j.size());
        AnimationCurve curve;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const JsonPath::Step step(path_, i);
            if (!j[i].is_array() || (j[i].size() != 2 && j[i].size() != 4))
                Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
            const auto v = Floats(j[i], 2, 4);
            curve.keys.push_back({v[0], v[1], v.size() == 4 ? v[2] : 0.0f, v.size() == 4 ? v[3] : 0.0f});
        }
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        return curve;
    }

    ReadPolicy policy_;
    JsonPath& path_;
    FieldReadSink<J>& sink_;
};

} // namespace engine
