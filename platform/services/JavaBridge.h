#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A class on the phone's Java side, by id; 0 is none. Ids are never reused, so a released handle
// fails every later use instead of reaching another class.
struct JavaClass {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaClass&) const = default;
};

// An object on the phone's Java side, by id; 0 is none (Java's null).
struct JavaObject {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

// A boxed argument or result of a Java call: none (void or null), boolean, int, long, String,
// long[], int[] or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                               std::vector<std::int64_t>, std::vector<std::int32_t>, JavaObject>;

// The engine's player class on the phone, whose static field holds the application's current activity.
inline constexpr std::string_view kJavaPlayerClass = "com.royalfeast.engine.GamePlayer";
inline constexpr std::string_view kJavaCurrentActivityField = "currentActivity";

// The engine's bridge to the phone's Java classes. Every handle it gives out stays valid until
// released. A failed lookup or call (no such class, member or signature, a released handle, an
// exception on the Java side) is reported by the bridge and answers none; it never throws.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A class by its binary name, e.g. "android.os.Build$VERSION".
    virtual JavaClass FindClass(std::string_view name) = 0;
    virtual std::optional<std::int32_t> GetStaticInt(JavaClass javaClass, std::string_view field) = 0;
    virtual JavaObject GetStaticObject(JavaClass javaClass, std::string_view field) = 0;
    // The method is chosen by its name and the types of the arguments.
    virtual JavaValue CallStatic(JavaClass javaClass, std::string_view method,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue Call(JavaObject object, std::string_view method, std::span<const JavaValue> args) = 0;
    // Releasing none does nothing.
    virtual void Release(JavaClass javaClass) = 0;
    virtual void Release(JavaObject object) = 0;

    // The bridge in use; the desktop bridge until another is installed.
    static JavaBridge& Instance();
    // Installs a bridge and hands back the previous one; nullptr goes back to a fresh desktop bridge.
    static std::unique_ptr<JavaBridge> SetInstance(std::unique_ptr<JavaBridge> bridge);
};

} // namespace engine
