/*
 * Runs the real desktop loop, once with no display to open and once on SDL's offscreen driver. The
 * loop is judged from outside: by its exit status, the frame numbers its callbacks receive, the
 * screenshot it writes and what remains after its window has closed.
 */
#include "app/DesktopLoop.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

TEST(DesktopLoop, SaysInOneLineThatThereIsNoDisplayAndHowToRunWithoutOne) {
    // All three have to go, as any one of them could lead SDL to a working video driver on the
    // machine that runs the test.
    const test::ScopedEnv noX("DISPLAY", std::nullopt), noWayland("WAYLAND_DISPLAY", std::nullopt),
        noDriver("SDL_VIDEODRIVER", std::nullopt);
    test::TestWorld world;
    bool ran = false;
    ::testing::internal::CaptureStderr();
    const int status = RunDesktopLoop({}, world.scene(), [&](std::int64_t) { return ran = true; });
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(ran);
    // Exactly one newline means the whole message is a single line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    for (const char* part : {"no display", "--headless --autoplay", "SDL_VIDEODRIVER=offscreen"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
}

TEST(DesktopLoop, RunsFramesUntilToldToStopAndWritesTheScreenshotOfItsFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's software GL reports leaks of its own under the address sanitizer";
#endif
    const test::ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    test::TempDataFolder folder;
    test::TestWorld world;
    world.CreateWith<Camera>("Camera");
    const Ref<MeshRenderer> box = world.CreateWith<MeshRenderer>("Box");
    box->mesh = PrimitiveMesh::Box;
    // Puts the box straight ahead of the camera, so that it covers the middle of the picture.
    box->Node().SetPosition({0, 0, 5});

    DesktopLoopOptions options;
    options.width = 200;
    options.height = 300;
    options.screenshotFile = folder.File("shot.png");
    // Frame 2 lies inside the run, so the loop has to go on after writing the picture.
    options.screenshotFrame = 2;
    std::int64_t started = 0, frames = 0;
    // Counts separately from the frame callback, so the two together show that both run once per
    // frame, numbered from 0 without gaps.
    options.beforeFrame = [&](std::int64_t frame) { EXPECT_EQ(frame, started++); };
    const int status = RunDesktopLoop(options, world.scene(), [&](std::int64_t frame) {
        EXPECT_EQ(frame, frames);
        ++frames;
        // True for frames 0 to 3 and false for frame 4, which makes five frames in all.
        return frame < 4;
    });
    // Status 2 means no window or context could be had, which says nothing about the loop, so the
    // test is skipped instead of failing.
    if (status == 2) GTEST_SKIP() << "no offscreen GL 3.3 context here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(started, 5);

    std::string error;
    const auto shot = ImageFile::Load(folder.File("shot.png"), error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 200);
    EXPECT_EQ(shot->height, 300);
    // Four bytes per pixel: row 150, column 100 starts at byte (150 * 200 + 100) * 4 = 120400.
    const std::uint8_t* middle = &shot->rgba[(150 * 200 + 100) * 4];
    const Colour face = Lighting::LitColour(Colour::White(), Vec3::Back()); // the face towards the camera
    // All three channels are compared with the red of the lit face, within 2 steps of 255 for
    // rounding.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(middle[c], face.r * 255, 2) << "the white box fills the middle of the view";

    EXPECT_EQ(Input::Source(), nullptr) << "the closed window no longer feeds the input";
    ASSERT_NE(world.scene().GetSystem<Renderer>(), nullptr);
    EXPECT_FALSE(world.scene().GetSystem<Renderer>()->Backend().Draws())
        << "its GL objects went with the window";
}
