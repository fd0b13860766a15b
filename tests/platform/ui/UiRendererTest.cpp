/*
 * Builds small canvases with known elements, runs the UI renderer over them and checks the draw
 * list that comes out: positions, colours, texture coordinates and batches. Elements are placed in
 * canvas units through the shared test screen, while the list is read in pixels, so expected
 * lengths are half of those given. Quads take four vertices each and follow in draw order, which
 * lets a test pick an element out by its vertex offset. The tests that draw text skip themselves
 * when the repository's font is not there.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/FontAtlas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextures.h"
#include "tests/platform/ui/UiTestScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using namespace engine;
using uitest::Screen;

namespace {

// The screen is half the reference size, so one canvas unit is half a pixel.
struct HalfScreen : Screen {
    // The size is set by a static call and outlasts this object, so the destructor has to put 1080
    // x 1920 back; otherwise later tests in the same process would start from the half size.
    HalfScreen() { UiCanvas::SetAllScreenSizes(540, 960); }
    ~HalfScreen() { UiCanvas::SetAllScreenSizes(1080, 1920); }

    // Returns the member itself, not a copy: a caller that keeps the reference sees the new
    // contents after the next Build, and loses the old ones.
    const DrawList2D& Build() {
        UiRenderer::Build(list);
        return list;
    }
    // Builds first, so changes made since the last build are counted. Four vertices make a quad: 8
    // vertices give 2.
    std::size_t Quads() { return Build().Vertices().size() / 4; }

    DrawList2D list;
};

struct Bounds {
    // Starts inside out, so the first vertex replaces both corners. Bounds of no vertices stay
    // inside out, with min above max.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

// Measures a range of vertices, so that one quad can be looked at alone: (0, 4) is the first and
// (4, 4) the second. A range that runs past the end stops at the last vertex.
Bounds BoundsOf(const DrawList2D& list, std::size_t firstVertex = 0, std::size_t count = SIZE_MAX) {
    Bounds b;
    const auto& v = list.Vertices();
    for (std::size_t i = firstVertex; i < std::min(v.size(), firstVertex + count); ++i) {
        b.min = {std::min(b.min.x, v[i].position.x), std::min(b.min.y, v[i].position.y)};
        b.max = {std::max(b.max.x, v[i].position.x), std::max(b.max.y, v[i].position.y)};
    }
    return b;
}

// Area covered by the list's triangles.
float Area(const DrawList2D& list) {
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    float area = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant. A
        // 200 x 100 quad gives two triangles of 10000 each, 20000 in all. Overlapping triangles
        // would count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Alpha sits in the highest byte of a packed colour: 0x80FFFFFF gives 128.
std::uint8_t AlphaOf(std::uint32_t rgba) {
    return static_cast<std::uint8_t>(rgba >> 24);
}

// Looks for the file before asking the world to load, so a checkout without the font makes the
// caller skip rather than fail.
bool UseRepositoryFonts(test::TestWorld& world) {
    const std::filesystem::path fonts = test::SourceDir() / "content" / "fonts";
    if (!std::filesystem::exists(fonts / "DejaVuSans.ttf")) return false;
    return world.UseFonts(fonts) != nullptr;
}

} // namespace

TEST(UiRenderer, DrawsImagesInScreenPixelsInDrawOrder) {
    HalfScreen s;
    const Ref<UiImage> panel = s.Add<UiImage>("Panel", {400, 200}, {100, 0});
    panel->colour = {1, 0, 0, 1};
    // Parented to the panel, so its position counts from the panel's centre and it must be drawn
    // on top of it.
    const Ref<UiImage> badge = s.Add<UiImage>("Badge", {40, 40}, {}, &panel->Node());
    badge->colour = {0, 0, 1, 1};
    const DrawList2D& list = s.Build();
    ASSERT_EQ(list.Vertices().size(), 8u);
    const Bounds p = BoundsOf(list, 0, 4);
    // The screen's centre is (270, 480). The offset of 100 units becomes 50 pixels and the width
    // of 400 becomes 200, so the panel spans 220 to 420.
    EXPECT_FLOAT_EQ(p.min.x, 270 + 50 - 100);
    EXPECT_FLOAT_EQ(p.max.x, 270 + 50 + 100);
    EXPECT_FLOAT_EQ(p.min.y, 480 - 50);
    EXPECT_FLOAT_EQ(p.max.y, 480 + 50);
    EXPECT_EQ(list.Vertices()[0].rgba, DrawList2D::PackColour({1, 0, 0, 1}));
    EXPECT_EQ(list.Vertices()[4].rgba, DrawList2D::PackColour({0, 0, 1, 1})) << "the child after its parent";
    ASSERT_EQ(list.Commands().size(), 1u) << "plain quads share the white texture";
    EXPECT_EQ(list.Commands()[0].texture, 0u);
    // Two quads of two triangles each: 2 x 6 indices in a single batch.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
}

TEST(UiRenderer, LeavesOutWhatIsNotShown) {
    const struct {
        const char* what;
        std::function<void(HalfScreen&, UiImage&)> change;
        // Quads expected in all, with the backdrop counted: 2 when nothing is hidden, 1 when the
        // image is left out, 0 when the whole canvas is.
        std::size_t quads;
    } cases[] = {
        {"shown", [](HalfScreen&, UiImage&) {}, 2},
        {"an inactive object", [](HalfScreen&, UiImage& i) { i.GetSceneObject().SetActive(false); }, 1},
        {"a disabled image", [](HalfScreen&, UiImage& i) { i.SetEnabled(false); }, 1},
        {"a transparent colour", [](HalfScreen&, UiImage& i) { i.colour.a = 0; }, 1},
        {"an empty fill", [](HalfScreen&, UiImage& i) { i.SetFillAmount(0); }, 1},
        {"a transparent group",
         [](HalfScreen&, UiImage& i) { i.GetSceneObject().AddComponent<UiGroup>()->alpha = 0; }, 1},
        {"a disabled canvas", [](HalfScreen& s, UiImage&) { s.canvas->SetEnabled(false); }, 0},
        {"an element without a rectangle",
         [](HalfScreen& s, UiImage&) { s.world.Create("Loose", &s.canvas->Node()).AddComponent<UiImage>(); },
         2},
    };
    for (const auto& c : cases) {
        HalfScreen s;
        // Stays visible in the cases that hide only the image, which shows that the rest of the
        // canvas is still drawn.
        s.Add<UiImage>("Backdrop", {1080, 1920});
        const Ref<UiImage> image = s.Add<UiImage>("Image", {100, 100});
        c.change(s, *image);
        EXPECT_EQ(s.Quads(), c.quads) << c.what;
    }
}

TEST(UiRenderer, MultipliesColoursByTheGroupsAbove) {
    HalfScreen s;
    const Ref<UiImage> panel = s.Add<UiImage>("Panel", {400, 400});
    panel->GetSceneObject().AddComponent<UiGroup>()->alpha = 0.5f;
    const Ref<UiImage> icon = s.Add<UiImage>("Icon", {100, 100}, {}, &panel->Node());
    icon->colour = {0, 1, 0, 0.8f};
    icon->GetSceneObject().AddComponent<UiGroup>()->alpha = 0.5f;
    const Ref<UiImage> free = s.Add<UiImage>("Free", {50, 50}, {}, &icon->Node());
    const Ref<UiGroup> own = free->GetSceneObject().AddComponent<UiGroup>();
    // Cuts the chain here: neither the icon's group nor the panel's reaches this image, so only
    // its own 0.9 counts.
    own->ignoreParentGroups = true;
    own->alpha = 0.9f;
    const DrawList2D& list = s.Build();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].rgba, DrawList2D::PackColour({1, 1, 1, 0.5f}));
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_EQ(list.Vertices()[4].rgba, DrawList2D::PackColour({0, 1, 0, 0.2f}));
    EXPECT_EQ(list.Vertices()[8].rgba, DrawList2D::PackColour({1, 1, 1, 0.9f}));
}

// The bar is 200 x 100 pixels around (270, 480), so uncut it spans 170 to 370 across and 430 to
// 530 up, with y growing upwards. A quarter from the left therefore ends at 170 + 50 = 220. The
// radial cases start at the origin's side and turn clockwise: from the bottom towards the left,
// from the top towards the right.
TEST(UiRenderer, CutsImagesToTheirFillAmount) {
    const struct {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        Vec2 min, max; // of everything drawn, in pixels
    } cases[] = {
        {"full", FillMethod::Horizontal, 0, 1, {170, 430}, {370, 530}},
        {"from the left", FillMethod::Horizontal, 0, 0.25f, {170, 430}, {220, 530}},
        {"from the right", FillMethod::Horizontal, 1, 0.25f, {320, 430}, {370, 530}},
        {"from the bottom", FillMethod::Vertical, 0, 0.5f, {170, 430}, {370, 480}},
        {"from the top", FillMethod::Vertical, 1, 0.5f, {170, 480}, {370, 530}},
        {"a quarter sweep from the bottom, clockwise",
         FillMethod::Radial360,
         0,
         0.25f,
         {170, 430},
         {270, 480}},
        {"half a sweep from the top, clockwise", FillMethod::Radial360, 2, 0.5f, {270, 430}, {370, 530}},
    };
    for (const auto& c : cases) {
        HalfScreen s;
        const Ref<UiImage> bar = s.Add<UiImage>("Bar", {400, 200});
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(c.amount);
        const DrawList2D& list = s.Build();
        const Bounds b = BoundsOf(list);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f) << c.what;
        // Bounds alone would accept a wrong shape with the right extent, so the covered area is
        // checked too: a quarter of 20000 is 5000 square pixels.
        EXPECT_NEAR(Area(list), 200 * 100 * c.amount, 1) << c.what;
    }
}

TEST(UiRenderer, CutsABarsTextureWithItsRectangle) {
    HalfScreen s;
    const Ref<UiImage> bar = s.Add<UiImage>("Bar", {400, 200});
    bar->SetTexture(UiTextures::RoundedCorner());
    bar->SetFillAmount(0.25f);
    const DrawList2D& list = s.Build();
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Commands()[0].texture, UiTextures::RoundedCorner());
    // The texture coordinate is cut at the same quarter as the rectangle, so the bar reveals its
    // texture instead of squeezing all of it into the narrower quad.
    EXPECT_FLOAT_EQ(list.Vertices()[1].uv.x, 0.25f) << "the bottom-right corner";
}

TEST(UiRenderer, RoundsTheCornersOfPlainImages) {
    HalfScreen s;
    const Ref<UiImage> panel = s.Add<UiImage>("Panel", {400, 200});
    panel->cornerRadius = 40;
    const DrawList2D& list = s.Build();
    // Three columns by three rows, each cell its own quad.
    EXPECT_EQ(list.Vertices().size(), 9u * 4);
    EXPECT_EQ(list.Commands()[0].texture, UiTextures::RoundedCorner());
    const Bounds corner = BoundsOf(list, 0, 4);
    EXPECT_FLOAT_EQ(corner.max.x - corner.min.x, 20) << "40 canvas units are 20 pixels";

    // Half the height is 100 units, so the corners above and below meet. With nothing left between
    // them, two rows of three quads remain.
    panel->cornerRadius = 1000;
    // Refills the list that the reference above already points to.
    s.Build();
    EXPECT_EQ(list.Vertices().size(), 6u * 4) << "clamped to half the height: the middle row is gone";
}

TEST(UiRenderer, DrawsTextInsideItsRectangle) {
    HalfScreen s;
    if (!UseRepositoryFonts(s.world)) GTEST_SKIP() << "no font";
    const Ref<UiText> label = s.Add<UiText>("Label", {600, 300});
    label->text = "Level 12";
    label->fontSize = 60;
    label->colour = {1, 1, 0, 1};
    label->GetSceneObject().AddComponent<UiGroup>()->alpha = 0.5f;
    const DrawList2D& list = s.Build();
    // The text has eight characters, and the space adds no vertices.
    ASSERT_EQ(list.Vertices().size(), 7u * 4) << "one quad per glyph but the space";
    EXPECT_EQ(list.Commands()[0].texture, FontAtlas::Default()->Texture());
    EXPECT_EQ(list.Vertices()[0].rgba, DrawList2D::PackColour({1, 1, 0, 0.5f}));
    const Bounds centred = BoundsOf(list);
    // The tolerances leave room for glyph shapes, which do not fill their line evenly; the
    // vertical one is wider.
    EXPECT_NEAR((centred.min.x + centred.max.x) / 2, 270, 4);
    EXPECT_NEAR((centred.min.y + centred.max.y) / 2, 480, 8);

    label->alignment = TextAlign::Left;
    label->verticalAlignment = TextVerticalAlign::Top;
    const Bounds topLeft = BoundsOf(s.Build());
    // The rectangle is 300 x 150 pixels, so its left edge lies 150 from the centre and its top
    // edge 75.
    EXPECT_NEAR(topLeft.min.x, 270 - 150, 4);
    EXPECT_LE(topLeft.max.y, 480 + 75);
    // The font is 30 pixels high here, so the tallest glyph must come within 9 pixels of the top
    // edge.
    EXPECT_GT(topLeft.max.y, 480 + 75 - 30 * 0.3f);

    label->text = "Level\n12";
    s.Build();
    // The line break adds no quad: the five glyphs of the first word come first and the two digits
    // follow.
    const Bounds firstLine = BoundsOf(list, 0, 5 * 4);
    const Bounds secondLine = BoundsOf(list, 5 * 4, 2 * 4);
    // Neither line has a letter that reaches below the baseline, so the lowest points can be
    // compared to get the line distance.
    EXPECT_NEAR(firstLine.min.y - secondLine.min.y, 30, 1) << "one line lower";
    EXPECT_NEAR(secondLine.min.x, topLeft.min.x, 3) << "back to the left edge";
}

TEST(UiRenderer, WrapsAndShrinksTextToFit) {
    HalfScreen s;
    if (!UseRepositoryFonts(s.world)) GTEST_SKIP() << "no font";
    const Ref<UiText> label = s.Add<UiText>("Label", {400, 400});
    label->text = "eat every burger";
    label->fontSize = 60;
    const float oneLine = BoundsOf(s.Build()).max.y - BoundsOf(s.list).min.y;
    label->wrap = true;
    const Bounds wrapped = BoundsOf(s.Build());
    // The rectangle's 400 units are 200 pixels.
    EXPECT_LE(wrapped.max.x - wrapped.min.x, 200);
    EXPECT_GT(wrapped.max.y - wrapped.min.y, oneLine * 1.5f);

    // With wrapping off, the text can fit the width only by getting smaller.
    label->wrap = false;
    label->bestFit = true;
    const Bounds fitted = BoundsOf(s.Build());
    EXPECT_LE(fitted.max.x - fitted.min.x, 200.5f);
    // A lower limit as well, so that text shrunk much further than needed fails.
    EXPECT_GT(fitted.max.x - fitted.min.x, 150);
}

TEST(UiRenderer, DrawsRichTextRunsInTheirColours) {
    HalfScreen s;
    if (!UseRepositoryFonts(s.world)) GTEST_SKIP() << "no font";
    const Ref<UiRichText> label = s.Add<UiRichText>("Label", {600, 300});
    label->text = "a<color=#FF000080>b<size=120>c</size></color>";
    label->fontSize = 60;
    const DrawList2D& list = s.Build();
    // Three letters, four vertices each; the tags add none.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].rgba, DrawList2D::PackColour(Colour::White()));
    EXPECT_EQ(AlphaOf(list.Vertices()[4].rgba), 128);
    // The size tag is nested in the colour tag, so its letter keeps the outer colour.
    EXPECT_EQ(list.Vertices()[8].rgba, list.Vertices()[4].rgba);
    const Bounds b = BoundsOf(list, 4, 4), c = BoundsOf(list, 8, 4);
    EXPECT_GT(c.max.y - c.min.y, 1.5f * (b.max.y - b.min.y)) << "the sized run is bigger";
    EXPECT_GE(c.min.x, b.max.x - 1) << "and follows on the same line";
}

TEST(UiRenderer, ReusesItsBuffersFromFrameToFrame) {
    HalfScreen s;
    for (int i = 0; i < 10; ++i)
        s.Add<UiImage>("Image", {50, 50}, {static_cast<float>(i) * 60, 0});
    const Vertex2D* first = s.Build().Vertices().data();
    // The same address means the second build wrote into the storage of the first. The old pointer
    // is only compared, never read through.
    EXPECT_EQ(s.Build().Vertices().data(), first);
    // Ten images once, not twice: a build replaces the previous contents instead of adding to
    // them.
    EXPECT_EQ(s.list.Vertices().size(), 40u);
}
