#include "toolkit/core/ScreenAutorotation.h"

#include "platform/services/DesktopJavaBridge.h"
#include "platform/services/JavaBridge.h"
#include "platform/services/RuntimePlatform.h"
#include "platform/services/Screen.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace Toolkit {
namespace {

using engine::ScreenOrientation;

// The four concrete directions that can be allowed or forbidden one by one. `AutoRotation` is left
// out because it is the mode that chooses among them.
constexpr ScreenOrientation kTurns[] = {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                        ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight};

// A phone's Java side that knows the rotation setting, or fails at one step of the query. It keeps
// the handles it gave out and not yet released.
class SettingsBridge : public engine::JavaBridge {
public:
    // An empty value makes `getInt` give no answer, just as naming it in `failingStep` does.
    std::optional<std::int32_t> setting = 1;
    std::string failingStep; // "activity", "resolver", "settings" or "getInt"
    std::set<std::uint32_t> held;

    // A class that is unknown, or whose step is set to fail, yields an empty handle, and nothing
    // is added to `held` for it.
    engine::JavaClass FindClass(std::string_view name) override {
        if (name == engine::kJavaPlayerClass) return {Give()};
        if (name == "android.provider.Settings$System" && failingStep != "settings") return {Give()};
        return {};
    }
    std::optional<std::int32_t> GetStaticInt(engine::JavaClass, std::string_view) override { return {}; }
    engine::JavaObject GetStaticObject(engine::JavaClass, std::string_view field) override {
        return field == engine::kJavaCurrentActivityField && failingStep != "activity"
                   ? engine::JavaObject{Give()}
                   : engine::JavaObject{};
    }
    engine::JavaValue CallStatic(engine::JavaClass, std::string_view method,
                                 std::span<const engine::JavaValue> args) override {
        // Answers only the exact question: `getInt` with two arguments, the second being the
        // setting's name as a string. The type is tested before `std::get`, which would throw on
        // another alternative. The first argument is not examined.
        const bool asked = method == "getInt" && args.size() == 2 && std::get_if<std::string>(&args[1]) &&
                           std::get<std::string>(args[1]) == "accelerometer_rotation";
        if (!asked || failingStep == "getInt" || !setting) return {};
        return *setting;
    }
    engine::JavaValue Call(engine::JavaObject, std::string_view method,
                           std::span<const engine::JavaValue>) override {
        if (method == "getContentResolver" && failingStep != "resolver") return engine::JavaObject{Give()};
        return {};
    }
    // Classes and objects draw their ids from the same counter, so one set can track both without
    // mixing them up.
    void Release(engine::JavaClass c) override { held.erase(c.id); }
    void Release(engine::JavaObject o) override { held.erase(o.id); }

private:
    // Ids count up from 1 and are not reused, so a handle that is not released stays visible in
    // `held`.
    std::uint32_t Give() {
        held.insert(++last_);
        return last_;
    }
    std::uint32_t last_ = 0;
};

class ScreenAutorotationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::Reset(); }
    // Returns to the real platform, drops the test's bridge and restores the screen, so that
    // nothing simulated leaks into later tests.
    void TearDown() override {
        engine::Platform::Simulate(std::nullopt);
        engine::JavaBridge::SetInstance(nullptr);
        engine::Screen::Reset();
    }

    // The reference is taken before ownership moves to the global slot. It stays valid until
    // another bridge is installed, which `TearDown` does.
    SettingsBridge& OnAPhone() {
        engine::Platform::Simulate(engine::RuntimePlatform::Android);
        auto bridge = std::make_unique<SettingsBridge>();
        SettingsBridge& phone = *bridge;
        engine::JavaBridge::SetInstance(std::move(bridge));
        return phone;
    }
    // Counts allowed directions from 0 to 4. The tests expect one of the two ends, since the
    // component turns them all on or all off.
    static int AllowedTurns() {
        int allowed = 0;
        for (const ScreenOrientation o : kTurns)
            allowed += engine::Screen::AutorotateAllowed(o) ? 1 : 0;
        return allowed;
    }

    test::TestWorld world;
};

TEST_F(ScreenAutorotationTest, TheDesktopCountsAsRotationOffWithoutAskingTheBridge) {
    engine::Platform::Simulate(engine::RuntimePlatform::Linux);
    auto desktop = std::make_unique<engine::DesktopJavaBridge>();
    const engine::DesktopJavaBridge& bridge = *desktop;
    engine::JavaBridge::SetInstance(std::move(desktop));
    world.CreateWith<ScreenAutorotation>("Rotation");

    // Portrait and four allowed turns are what `Screen::Reset` left behind, so this shows that
    // neither creating the component nor losing focus changes anything.
    world.scene().SendApplicationFocus(false);
    EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::Portrait) << "losing focus does nothing";
    EXPECT_EQ(AllowedTurns(), 4);

    world.scene().SendApplicationFocus(true);
    EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::AutoRotation);
    EXPECT_EQ(AllowedTurns(), 0);
    // The platform is checked before the bridge is used, so the desktop bridge records no call and
    // no error is logged.
    EXPECT_TRUE(bridge.Calls().empty());
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(ScreenAutorotationTest, APhoneFollowsItsRotationSettingOnEveryReturn) {
    SettingsBridge& phone = OnAPhone();
    world.CreateWith<ScreenAutorotation>("Rotation");
    // Going 1, 0, 1 shows that turns are taken away and given back. The 2 shows that only exactly
    // 1 counts as on; any other number is treated as off.
    for (const int setting : {1, 0, 1, 2}) {
        phone.setting = setting;
        world.scene().SendApplicationFocus(true);
        EXPECT_EQ(AllowedTurns(), setting == 1 ? 4 : 0) << setting;
        EXPECT_EQ(engine::Screen::Orientation(), ScreenOrientation::AutoRotation);
        EXPECT_TRUE(phone.held.empty()) << "every handle of the query is released";
    }
}

TEST_F(ScreenAutorotationTest, AFailedQueryIsAnErrorToTheCallerAndReleasesItsHandles) {
    SettingsBridge& phone = OnAPhone();
    // Each step fails in turn, leaving different handles already given out. When `getInt` fails,
    // for example, the activity, the resolver and both classes have been handed out, and all must
    // be released despite the exception.
    for (const char* step : {"activity", "resolver", "settings", "getInt"}) {
        phone.failingStep = step;
        EXPECT_THROW(ScreenAutorotation::DeviceAutoRotationIsOn(), std::runtime_error) << step;
        EXPECT_TRUE(phone.held.empty()) << step;
    }

    world.CreateWith<ScreenAutorotation>("Rotation");
    // The bridge still fails at "getInt", the last value set by the loop. Here the exception is
    // logged instead of reaching the test, and the screen keeps its four turns.
    world.scene().SendApplicationFocus(true);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Exception,
                                "Cannot read the auto-rotation setting: the setting did not answer"),
              1u);
    EXPECT_EQ(AllowedTurns(), 4) << "nothing changed";
}

} // namespace
} // namespace Toolkit
