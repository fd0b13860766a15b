#pragma once

// Pictures drawn into an offscreen window (Mesa's software GL, no display needed): one window per test
// suite, and the pixel tests the picture checks share.

#include "platform/core/Colour.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Lighting.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace test {

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

struct Rgb {
    float r, g, b;
};

inline Rgb PixelAt(const engine::TextureImage& image, int x, int yFromTop) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(yFromTop) * image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

inline bool Near(Rgb p, engine::Colour c, float tolerance = 3 / 255.0f) {
    return std::fabs(p.r - c.r) <= tolerance && std::fabs(p.g - c.g) <= tolerance &&
           std::fabs(p.b - c.b) <= tolerance;
}

// The pixel shows a lit face of that colour: the colour times a light between the sky's and the full
// sun's, where a channel the light pushes past 1 stays at 1.
inline bool LitShadeOf(Rgb p, engine::Colour c) {
    const float pc[3] = {p.r, p.g, p.b}, cc[3] = {c.r, c.g, c.b};
    float dot = 0, norm = 0;
    for (int i = 0; i < 3; ++i)
        if (pc[i] < 0.99f) {
            dot += pc[i] * cc[i];
            norm += cc[i] * cc[i];
        }
    if (norm <= 0) return false;
    const float light = dot / norm;
    using engine::Lighting;
    if (light < Lighting::kAmbient - 0.02f || light > Lighting::kAmbient + Lighting::kSun + 0.02f)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(std::min(cc[i] * light, 1.0f) - pc[i]) > 5 / 255.0f) return false;
    return true;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) (rows from the top, clipped to the image) that pass the
// test.
template <class Test>
int CountPixels(const engine::TextureImage& image, int x0, int y0, int x1, int y1, Test&& test) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
            n += test(PixelAt(image, x, y)) ? 1 : 0;
    return n;
}

// One offscreen window for the whole suite; each test makes its own back end in its context. Tests skip
// where no window can be had.
class OffscreenRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        skipReason() = "Mesa's software GL reports leaks of its own under the address sanitizer";
        return;
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window() = engine::Window::Open(kShotWidth, kShotHeight, error);
        if (!window()) skipReason() = "no offscreen GL 3.3 context here: " + error;
    }
    static void TearDownTestSuite() {
        window().reset();
    }
    void SetUp() override {
        if (!skipReason().empty()) GTEST_SKIP() << skipReason();
    }

    static std::unique_ptr<engine::Window>& window() {
        static std::unique_ptr<engine::Window> w;
        return w;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
};

} // namespace test
