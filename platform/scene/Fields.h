#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Colour.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

// One field list per class drives loading, cloning, inspection and equality:
//
//     template <class V> void Fields(V& v) { v("maxMoveSpeed", maxMoveSpeed); }
//
// Each visited field becomes a FieldAccess: its name, its address and the operations of its
// type (FieldOps), so that one non-template visitor (the JSON loader, the cloner) can handle
// every class. Runtime-only state is simply left out of the list.

namespace engine {

class FieldVisitor;

enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Quat,
    Colour,
    Curve,
    Enum,
    Ref,
    Record,
    List
};

struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};

// Specialise with `static constexpr std::array<EnumEntry, N> entries` to let content name enum values.
template <class E>
struct EnumNames {
    static constexpr std::array<EnumEntry, 0> entries{};
};

struct FieldOps {
    FieldKind kind;
    void (*copy)(void* dst, const void* src);
    bool (*equals)(const void* a, const void* b);
    // Record
    void (*visitRecord)(void* record, FieldVisitor& visitor) = nullptr;
    // Optional check of a loaded record (a `bool Validate(std::string& problem) const` member).
    bool (*validate)(const void* record, std::string& problem) = nullptr;
    // List
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t n) = nullptr;
    void* (*listElement)(void* list, std::size_t i) = nullptr;
    const FieldOps* elementOps = nullptr;
    // Ref: the handle it holds, whether an object fits its target type, and storing one.
    ObjectHandle (*refHandle)(const void* ref) = nullptr;
    bool (*refAccepts)(Object* candidate) = nullptr;
    void (*refStore)(void* ref, Object* target) = nullptr; // target already accepted, or nullptr
    const char* refTargetName = nullptr;
    // Enum
    std::int64_t (*enumGet)(const void* e) = nullptr;
    void (*enumSet)(void* e, std::int64_t value) = nullptr;
    const EnumEntry* enumEntries = nullptr;
    std::size_t enumCount = 0;
    std::int64_t enumMin = 0; // the range of the enumeration's underlying type
    std::int64_t enumMax = 0;
};

// Most fields are read where the game uses them, so a live edit shows at once; some are read only
// when their object starts (Awake, Start), and an edit shows the next time such an object is made.
enum class FieldUse { Live, ReadAtStart };

struct FieldAccess {
    const char* name;
    void* address;
    const FieldOps* ops;
    bool readAtStart = false;
};

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

namespace detail {
template <class T>
constexpr FieldOps MakeFieldOps();
}

template <class T>
inline constexpr FieldOps kFieldOps = detail::MakeFieldOps<T>();

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(const char* name, T& value, FieldUse use = FieldUse::Live) {
        Visit(FieldAccess{name, &value, &kFieldOps<std::remove_cv_t<T>>, use == FieldUse::ReadAtStart});
    }

    virtual void Visit(const FieldAccess& field) = 0;
};

enum class RecordJsonStage { None, Writing, Reading };

// The visitors of a conversion to or from text say which way they go, so that a record keeping
// mirror state (a map saved as two lists) can fill it before writing and rebuild itself after
// reading.
class RecordJsonVisitor : public FieldVisitor {
public:
    virtual RecordJsonStage Stage() const = 0;
};

template <class V>
RecordJsonStage StageOf(V& visitor) {
    if constexpr (std::is_base_of_v<FieldVisitor, V>) {
        const auto* json = dynamic_cast<const RecordJsonVisitor*>(&visitor);
        return json ? json->Stage() : RecordJsonStage::None;
    } else
        return RecordJsonStage::None;
}

// Gathers the field accesses of whatever it visits, in declaration order.
class FieldCollector : public FieldVisitor {
public:
    explicit FieldCollector(std::vector<FieldAccess>& out) : out_(out) {}
    void Visit(const FieldAccess& f) override { out_.push_back(f); }

private:
    std::vector<FieldAccess>& out_;
};

// The field accesses of a record, in declaration order.
void CollectFields(void* record, const FieldOps& ops, std::vector<FieldAccess>& out);

namespace detail {

template <class T>
void CopyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
constexpr FieldKind PlainKind() {
    if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<T, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<T, Quat>)
        return FieldKind::Quat;
    else if constexpr (std::is_same_v<T, Colour>)
        return FieldKind::Colour;
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        return FieldKind::Curve;
    else
        static_assert(sizeof(T) == 0, "this type cannot be a serialised field");
}

template <class T>
bool EqualValues(const void* a, const void* b) {
    const T& x = *static_cast<const T*>(a);
    const T& y = *static_cast<const T*>(b);
    if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>)
        return x.Equals(y);
    else if constexpr (std::is_same_v<T, Quat>)
        return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
    else if constexpr (std::is_same_v<T, AnimationCurve>) {
        if (x.keys.size() != y.keys.size()) return false;
        for (std::size_t i = 0; i < x.keys.size(); ++i) {
            const Keyframe& p = x.keys[i];
            const Keyframe& q = y.keys[i];
            if (p.time != q.time || p.value != q.value || p.inTangent != q.inTangent ||
                p.outTangent != q.outTangent)
                return false;
        }
        return true;
    } else
        return x == y;
}

bool RecordsEqual(void* a, void* b, const FieldOps& ops);

template <class T>
constexpr FieldOps MakeFieldOps() {
    FieldOps ops{};
    ops.copy = &CopyValue<T>;
    if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        ops.kind = FieldKind::Ref;
        ops.equals = [](const void* a, const void* b) {
            return static_cast<const T*>(a)->Handle() == static_cast<const T*>(b)->Handle();
        };
        ops.refHandle = [](const void* r) { return static_cast<const T*>(r)->Handle(); };
        ops.refAccepts = [](Object* o) { return o != nullptr && dynamic_cast<U*>(o) != nullptr; };
        ops.refStore = [](void* r, Object* o) { *static_cast<T*>(r) = T(o ? dynamic_cast<U*>(o) : nullptr); };
        ops.refTargetName = U::StaticTypeName;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        ops.kind = FieldKind::List;
        ops.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        ops.listResize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        ops.listElement = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        ops.elementOps = &kFieldOps<E>;
        ops.equals = [](const void* a, const void* b) {
            auto& x = *const_cast<T*>(static_cast<const T*>(a));
            auto& y = *const_cast<T*>(static_cast<const T*>(b));
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!kFieldOps<E>.equals(&x[i], &y[i])) return false;
            return true;
        };
    } else if constexpr (std::is_enum_v<T>) {
        ops.kind = FieldKind::Enum;
        ops.equals = &EqualValues<T>;
        ops.enumGet = [](const void* e) { return static_cast<std::int64_t>(*static_cast<const T*>(e)); };
        ops.enumSet = [](void* e, std::int64_t v) { *static_cast<T*>(e) = static_cast<T>(v); };
        ops.enumEntries = EnumNames<T>::entries.data();
        ops.enumCount = EnumNames<T>::entries.size();
        using U = std::underlying_type_t<T>;
        static_assert(sizeof(U) < sizeof(std::int64_t) || std::is_signed_v<U>,
                      "64-bit unsigned enumerations");
        ops.enumMin = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        ops.enumMax = static_cast<std::int64_t>(std::numeric_limits<U>::max());
    } else if constexpr (FieldRecord<T>) {
        ops.kind = FieldKind::Record;
        ops.visitRecord = [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Fields(v); };
        if constexpr (requires(const T& t, std::string& p) {
                          { t.Validate(p) } -> std::same_as<bool>;
                      })
            ops.validate = [](const void* r, std::string& p) {
                return static_cast<const T*>(r)->Validate(p);
            };
        ops.equals = [](const void* a, const void* b) {
            return RecordsEqual(const_cast<void*>(a), const_cast<void*>(b), kFieldOps<T>);
        };
    } else {
        ops.kind = PlainKind<T>();
        ops.equals = &EqualValues<T>;
    }
    return ops;
}

} // namespace detail

// Field-by-field equality of two records of the same type, as the field list sees them.
template <FieldRecord T>
bool FieldsEqual(T& a, T& b) {
    return detail::RecordsEqual(&a, &b, kFieldOps<T>);
}

} // namespace engine
