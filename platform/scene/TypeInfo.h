#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class FieldVisitor;

// A method content can bind a signal to: no result, and no argument or the signal's own bool or text
// (a toggle's new state, an input field's text). Exactly one of the three calls is set.
struct MethodInfo {
    std::string_view name;
    std::function<void(Object&)> invoke;
    std::function<void(Object&, bool)> invokeBool;
    std::function<void(Object&, std::string_view)> invokeText;
};

// The per-frame hooks of Component; a class that overrides none of them costs the frame loop nothing.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameHookCount = 3;

// What the engine knows of a class it can load, clone and inspect: its content name, how to make
// a fresh instance, its field list and the methods signals can call.
struct TypeInfo {
    std::string_view name;
    std::unique_ptr<Object> (*create)() = nullptr; // nullptr for abstract classes
    void (*visitFields)(Object& object, FieldVisitor& visitor) = nullptr;
    bool isComponent = false;
    // The class overrides the trigger-entry hook: physics keeps trigger pairs only where one listens.
    bool receivesTriggers = false;
    // Bit h set: the class overrides FrameHook h, and the frame loop calls it there.
    std::uint8_t frameHooks = 0;
    bool Runs(FrameHook hook) const { return (frameHooks >> static_cast<unsigned>(hook)) & 1u; }
    // A component's check of the template it belongs to, once the loader has built the whole template
    // (a `bool CheckTemplate(std::string& problem) const` member): content that could not be played
    // is refused when it loads. nullptr for classes without one.
    bool (*checkTemplate)(const Object& component, std::string& problem) = nullptr;
    std::vector<MethodInfo> methods;

    const MethodInfo* FindMethod(std::string_view method) const {
        for (const MethodInfo& m : methods)
            if (m.name == method) return &m;
        return nullptr;
    }
};

// Collects a class's bindable methods: `template <class M> static void Methods(M& m) { m("Go", &Foo::Go); }`.
template <class T>
class MethodTable {
public:
    explicit MethodTable(std::vector<MethodInfo>& out) : out_(out) {}
    template <class C>
    void operator()(std::string_view name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        out_.push_back({name, [method](Object& o) { (static_cast<T&>(o).*method)(); }, {}, {}});
    }
    template <class C>
    void operator()(std::string_view name, void (C::*method)(bool)) {
        static_assert(std::is_base_of_v<C, T>);
        out_.push_back(
            {name, {}, [method](Object& o, bool value) { (static_cast<T&>(o).*method)(value); }, {}});
    }
    template <class C>
    void operator()(std::string_view name, void (C::*method)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        out_.push_back({name, {}, {}, [method](Object& o, std::string_view text) {
                            (static_cast<T&>(o).*method)(std::string(text));
                        }});
    }

private:
    std::vector<MethodInfo>& out_;
};

template <class T>
const TypeInfo& MakeTypeInfo(std::string_view name);

// Content names every class by its TypeInfo name; each layer registers its classes once at start.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    void Register(const TypeInfo& type);
    template <class T>
    void Register() {
        Register(T::StaticType());
    }
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string_view> Names() const;

private:
    std::unordered_map<std::string, const TypeInfo*> types_;
};

} // namespace engine

// In the class body (first line): declares the class's type information.
#define RF_OBJECT(Type)                                                                                      \
public:                                                                                                      \
    static constexpr const char* StaticTypeName = #Type;                                                     \
    static const ::engine::TypeInfo& StaticType();                                                           \
    template <class>                                                                                         \
    friend const ::engine::TypeInfo& ::engine::MakeTypeInfo(std::string_view);                               \
    const ::engine::TypeInfo& GetTypeInfo() const override {                                                 \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

// In the class's .cpp (or a header for templates): defines it from the class's field list.
#define RF_OBJECT_IMPL(Type)                                                                                 \
    const ::engine::TypeInfo& Type::StaticType() {                                                           \
        return ::engine::MakeTypeInfo<Type>(#Type);                                                          \
    }
