// Pictures drawn by the GL back end into an offscreen window (Mesa's software GL, no display needed).

#include "platform/render/GlRenderBackend.h"

#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiCanvas.h"
#include "tests/support/OffscreenRender.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using test::CountPixels;
using test::LitShadeOf;
using test::Near;
using test::PixelAt;
using test::Rgb;

// Frames are drawn at the size the offscreen support uses, so pixel positions in a shot match
// those in the frame.
constexpr int kWidth = test::kShotWidth;
constexpr int kHeight = test::kShotHeight;

// Adds nothing to the inherited set-up; it gives these tests their own suite name.
class GlRender : public test::OffscreenRenderTest {};

} // namespace

TEST_F(GlRender, DrawsTheUiWithItsTexturesAndBlendingOverTheClearColour) {
    GlRenderBackend backend;
    TextureImage checker{2, 1, {0, 255, 0, 255, 0, 0, 255, 255}, 1}; // green left, blue right
    const std::uint32_t texture = TextureRegistry::Instance().Add(checker);
    // The frame is filled by hand with UI alone, so no scene or FrameBuilder has a part in the
    // result.
    RenderFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.clearColour = Colour::Black();
    // Rectangles are given by two opposite corners, so the textured one below spans x from 100 to
    // 300 and is 200 wide.
    frame.ui.AddRect({0, 0}, {100, 100}, {1, 0, 0, 1});
    frame.ui.AddRect({0, 50}, {100, 100}, {0, 0, 0, 0.5f}); // darkens the red rectangle's upper half
    frame.ui.AddRect({100, 0}, {300, 100}, Colour::White(), texture);
    backend.Draw(frame);
    // The two plain rectangles share a draw and the change of texture starts a second. They
    // overlap, so they must keep their order within that draw.
    EXPECT_EQ(backend.DrawCalls(), 2u) << "untextured quads in a row share one draw";

    TextureImage shot;
    ASSERT_TRUE(backend.ReadPixels(shot));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    const int bottom = kHeight - 1; // rows from the top; the UI's origin is the bottom-left
    EXPECT_TRUE(Near(PixelAt(shot, 50, bottom - 20), {1, 0, 0, 1}));
    // Half-transparent black over red leaves 1 x (1 - 0.5) = 0.5 of the red. The tolerance of two
    // colour steps allows for rounding to bytes.
    EXPECT_TRUE(Near(PixelAt(shot, 50, bottom - 80), {0.5f, 0, 0, 1}, 2 / 255.0f));
    // This sample and the next lie 20 pixels inside the quad's ends, far from x = 200 where the
    // two texels meet and filtering could mix them.
    EXPECT_TRUE(Near(PixelAt(shot, 120, bottom - 50), {0, 1, 0, 1}, 0.05f));
    EXPECT_TRUE(Near(PixelAt(shot, 280, bottom - 50), {0, 0, 1, 1}, 0.05f));
    EXPECT_TRUE(Near(PixelAt(shot, 400, 100), Colour::Black()));

    // A texture whose pixels change is sent again.
    TextureImage& changed = *TextureRegistry::Instance().FindMutable(texture);
    // Both texels turn yellow, so the sample at x = 200, right where they meet, is yellow however
    // they are filtered.
    changed.rgba = {255, 255, 0, 255, 255, 255, 0, 255};
    // The pixels are edited in place under the same id, so the version is raised to mark the
    // change.
    ++changed.version;
    backend.Draw(frame);
    ASSERT_TRUE(backend.ReadPixels(shot));
    EXPECT_TRUE(Near(PixelAt(shot, 200, bottom - 50), {1, 1, 0, 1}));
}

// The real game's arena, warmed up with four teams, drawn through the game's camera and then from high
// above: the floor, the player's runner in the middle and the colours of every team must show.
TEST_F(GlRender, DrawsAWarmedUpLevelAroundThePlayersRunner) {
    test::Scenario s;
    s.Warmup(12, "Courtyard");
    UiCanvas::SetAllScreenSizes(kWidth, kHeight);
    // Walks a copy of the list, as disabling a canvas may change the list itself.
    for (const Ref<UiCanvas>& canvas : std::vector<Ref<UiCanvas>>(UiCanvas::Canvases()))
        canvas->SetEnabled(false); // the 3D view alone: the UI pass has its own test
    // The renderer takes ownership of the back end, which is reached through Backend() from here
    // on. It is installed before the frames below, so that they are drawn with it.
    Renderer& renderer = Renderer::Install(s.world().scene(), std::make_unique<GlRenderBackend>());
    renderer.SetViewportSize(kWidth, kHeight);
    s.Frames(3);
    // A ceiling on draw calls, which would be passed if the arena's many objects stopped sharing
    // batches.
    EXPECT_LE(renderer.Backend().DrawCalls(), 100u);

    // The shot goes through a PNG and back, so the pixels checked are those a reader of the file
    // would get.
    const std::string file = (s.dataFolder().path() / "level.png").string();
    std::string error;
    ASSERT_TRUE(renderer.SavePng(file, error)) << error;
    const auto shot = ImageFile::Load(file, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, kWidth);
    const int all = kWidth * kHeight;
    EXPECT_LT(CountPixels(*shot, 0, 0, kWidth, kHeight, [](Rgb p) { return Near(p, Lighting::kSky); }),
              all / 2)
        << "the arena fills the view";

    // The expected floor colour is computed with the lighting code for a surface facing up, so a
    // change to the light or to the material does not break the test.
    const Colour stone = s.world().ContentDatabase().Get<Material>("materials/Stone")->colour;
    const Colour floor = Lighting::LitColour(stone, Vec3::Up());
    EXPECT_GT(CountPixels(*shot, 0, 0, kWidth, kHeight, [&](Rgb p) { return Near(p, floor); }), all / 10);

    const Ref<Character> runner = s.core().CurrentPlayer->character;
    const Colour team = runner->renderer->material->colour;
    const Vec3 torso = runner->renderer->Node().Position();
    const Vec3 onScreen = Camera::Main()->WorldToViewportPoint(torso);
    EXPECT_NEAR(onScreen.x, 0.5f, 0.15f);
    EXPECT_NEAR(onScreen.y, 0.5f, 0.2f);
    // Viewport y grows upwards and image rows grow downwards, hence the 1 - y: a point at 0.6
    // lands 0.4 of the way down.
    const int x = static_cast<int>(onScreen.x * kWidth), y = static_cast<int>((1 - onScreen.y) * kHeight);
    // The window is 24 x 24 = 576 pixels, of which more than a third must be a shade of the team's
    // colour.
    EXPECT_GT(CountPixels(*shot, x - 12, y - 12, x + 12, y + 12, [&](Rgb p) { return LitShadeOf(p, team); }),
              200)
        << "the runner's torso is drawn where the camera puts it";

    // From high above, every team's runner shows.
    s.core().cam->SetEnabled(false);
    // The game's camera controller is switched off before this, so that it cannot move the camera
    // from this pose during the next frame.
    Camera::Main()->Node().SetPositionAndRotation({0, 45, -20}, Quat::Euler(65, 0, 0));
    s.Frames(1);
    ASSERT_TRUE(renderer.SavePng(file, error)) << error;
    const auto overview = ImageFile::Load(file, error);
    ASSERT_TRUE(overview) << error;
    // Fixes the number of runners first, since the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(s.core().AllCharacters.size(), 4u);
    for (const Ref<Character>& c : s.core().AllCharacters) {
        const Colour colour = c->renderer->material->colour;
        // The whole picture is searched and few pixels are asked for, because from this height a
        // runner is small.
        EXPECT_GT(CountPixels(*overview, 0, 0, kWidth, kHeight, [&](Rgb p) { return LitShadeOf(p, colour); }),
                  20)
            << "team colour " << colour.r << " " << colour.g << " " << colour.b;
    }
}
