/*
 * Opens real windows through SDL under controlled environment variables. Without a display,
 * opening must give null and a readable reason; with the offscreen driver, the window's size must
 * reach the UI canvases and the camera's aspect.
 */
#include "platform/render/Window.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Window, SaysWhyItCannotOpenWithoutADisplay) {
    // Unsetting the driver variable as well matters, since a forced driver such as offscreen could
    // open without a display.
    const test::ScopedEnv noX("DISPLAY", std::nullopt), noWayland("WAYLAND_DISPLAY", std::nullopt),
        noDriver("SDL_VIDEODRIVER", std::nullopt);
    std::string error;
    EXPECT_EQ(Window::Open(540, 960, error), nullptr);
    // rfind from position 0 matches at the start only, so the message may go on after "no
    // display".
    EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
}

TEST(Window, GivesItsSizeToTheCanvasesAndTheMainCamera) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's software GL reports leaks of its own under the address sanitizer";
#endif
    const test::ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    test::TestWorld world;
    std::string error;
    const std::unique_ptr<Window> window = Window::Open(300, 400, error);
    // Machines without a suitable GL context skip the rest instead of failing, with the reason in
    // the output.
    if (!window) GTEST_SKIP() << "no offscreen GL 3.3 context here: " << error;
    EXPECT_EQ(window->DriverName(), "offscreen");
    EXPECT_EQ(window->Width(), 300);
    EXPECT_EQ(window->Height(), 400);
    EXPECT_EQ(UiCanvas::DefaultScreenSize(), (Vec2{300, 400}));

    const Ref<Camera> camera = world.CreateWith<Camera>("Camera");
    // The camera did not exist when the window opened, yet once events have been pumped its aspect
    // must be 300 / 400 = 0.75.
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_FLOAT_EQ(camera->aspect, 0.75f) << "a camera enabled after the window opened";
    EXPECT_FALSE(window->Minimised());
}
