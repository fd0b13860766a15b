/*
 * Reads Android's auto-rotation setting through the Java bridge and applies it to the screen when
 * the application gains focus. The query goes from the player class to its current activity, then
 * to the content resolver that the settings lookup needs. An empty handle at any of these steps
 * ends the query with an exception, before the screen is touched.
 */
#include "toolkit/core/ScreenAutorotation.h"

#include <array>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/JavaBridge.h"
#include "platform/services/RuntimePlatform.h"
#include "platform/services/Screen.h"

namespace Toolkit {

RF_OBJECT_IMPL(ScreenAutorotation)

namespace {

constexpr std::string_view kSettingsClass = "android.provider.Settings$System";
constexpr std::string_view kRotationSetting = "accelerometer_rotation";

// A bridge handle released when the query leaves its scope, however it leaves.
template <class Handle>
class Held {
public:
    Held(engine::JavaBridge& bridge, Handle handle) : bridge_(bridge), handle_(handle) {}
    // Runs for an empty handle too, because the query wraps each result before testing it.
    ~Held() { bridge_.Release(handle_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Handle get() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    engine::JavaBridge& bridge_;
    Handle handle_;
};

[[noreturn]] void QueryFailed(const char* step) {
    throw std::runtime_error(std::string("Cannot read the auto-rotation setting: ") + step);
}

// The bridge answers with a variant; anything but an object becomes a default handle, left to the
// caller's test.
engine::JavaObject AsObject(const engine::JavaValue& value) {
    const auto* object = std::get_if<engine::JavaObject>(&value);
    return object ? *object : engine::JavaObject{};
}

} // namespace

bool ScreenAutorotation::DeviceAutoRotationIsOn() {
    if (engine::Platform::Current() != engine::RuntimePlatform::Android) return false;
    engine::JavaBridge& bridge = engine::JavaBridge::Instance();
    const Held<engine::JavaClass> player(bridge, bridge.FindClass(engine::kJavaPlayerClass));
    if (!player) QueryFailed("no player class");
    const Held<engine::JavaObject> activity(
        bridge, bridge.GetStaticObject(player.get(), engine::kJavaCurrentActivityField));
    if (!activity) QueryFailed("no current activity");
    const Held<engine::JavaObject> resolver(bridge,
                                            AsObject(bridge.Call(activity.get(), "getContentResolver", {})));
    if (!resolver) QueryFailed("no content resolver");
    const Held<engine::JavaClass> settings(bridge, bridge.FindClass(kSettingsClass));
    if (!settings) QueryFailed("no settings class");
    const std::array<engine::JavaValue, 2> args{resolver.get(), std::string(kRotationSetting)};
    const engine::JavaValue value = bridge.CallStatic(settings.get(), "getInt", args);
    // Only a 32-bit integer counts as an answer; any other alternative throws instead of passing
    // for rotation off.
    const auto* setting = std::get_if<std::int32_t>(&value);
    if (!setting) QueryFailed("the setting did not answer");
    // 1 gives true; 0 or any other number gives false.
    return *setting == 1;
}

// Copies the device's state rather than flipping it, so repeated calls under an unchanged setting
// request the same result. The query runs first: if it throws, no orientation has been changed.
void ScreenAutorotation::ToggleAutoRotation() {
    const bool on = DeviceAutoRotationIsOn();
    for (const engine::ScreenOrientation orientation :
         {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::PortraitUpsideDown,
          engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::LandscapeRight})
        engine::Screen::SetAutorotateAllowed(orientation, on);
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void ScreenAutorotation::OnApplicationFocus(bool focused) {
    if (focused) ToggleAutoRotation();
}

} // namespace Toolkit
