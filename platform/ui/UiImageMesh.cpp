#include "platform/ui/UiImageMesh.h"

#include "platform/ui/UiImage.h"
#include "platform/ui/UiTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Texture coordinates of a point of the rectangle, (0, 0) at its top-left.
Vec2 UvAt(const Rect& r, Vec2 p) {
    return {(p.x - r.min.x) / r.size.x, 1 - (p.y - r.min.y) / r.size.y};
}

// Where a ray from the centre at `angle` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float angle) {
    const Vec2 half = r.size * 0.5f;
    const Vec2 d{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.Center() + d * std::min(tx, ty);
}

} // namespace

void UiImageMesh::Add(DrawList2D& out, UiImage& image, const Rect& pixels, float pixelsPerUnit,
                      Colour colour) {
    const float amount = image.FillAmount();
    if (amount <= 0 || pixels.size.x <= 0 || pixels.size.y <= 0) return;
    const std::uint32_t texture = image.Texture();
    if (image.fillMethod == FillMethod::Radial360 && amount < 1)
        AddRadial(out, image, pixels, colour, texture);
    else
        AddBar(out, image, pixels, texture == 0 ? image.cornerRadius * pixelsPerUnit : 0, colour, texture);
}

// The bar keeps the part of the rectangle (and of the texture) next to its origin edge.
void UiImageMesh::AddBar(DrawList2D& out, const UiImage& image, const Rect& pixels, float radius,
                         Colour colour, std::uint32_t texture) {
    const float amount = image.FillAmount();
    Vec2 min = pixels.min, max = pixels.Max();
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (amount < 1 && image.fillMethod == FillMethod::Horizontal) {
        const float w = pixels.size.x * amount;
        if (image.fillOrigin == 1) {
            min.x = max.x - w;
            uvMin.x = 1 - amount;
        } else {
            max.x = min.x + w;
            uvMax.x = amount;
        }
    } else if (amount < 1 && image.fillMethod == FillMethod::Vertical) {
        const float h = pixels.size.y * amount;
        if (image.fillOrigin == 1) { // from the top, which is v = 0
            min.y = max.y - h;
            uvMax.y = amount;
        } else {
            max.y = min.y + h;
            uvMin.y = 1 - amount;
        }
    }
    if (radius > 0)
        AddRounded(out, Rect::FromCorners(min, max), radius, colour);
    else
        out.AddRect(min, max, colour, texture, uvMin, uvMax);
}

// Nine cells: the corners show the disc's quarters, the edges and the middle its solid centre.
void UiImageMesh::AddRounded(DrawList2D& out, const Rect& r, float radius, Colour colour) {
    radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
    const Vec2 max = r.Max();
    const std::array<float, 4> xs{r.min.x, r.min.x + radius, max.x - radius, max.x};
    const std::array<float, 4> ys{r.min.y, r.min.y + radius, max.y - radius, max.y};
    constexpr std::array<float, 4> us{0, 0.5f, 0.5f, 1};
    constexpr std::array<float, 4> vs{1, 0.5f, 0.5f, 0}; // bottom to top
    const std::uint32_t disc = UiTextures::RoundedCorner();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, colour, disc, {us[i], vs[j + 1]},
                        {us[i + 1], vs[j]});
        }
}

// A fan of triangles from the centre, split at the rectangle's corners so each one's outer side lies
// along an edge. Triangles go counter-clockwise like every other quad of the list.
void UiImageMesh::AddRadial(DrawList2D& out, const UiImage& image, const Rect& pixels, Colour colour,
                            std::uint32_t texture) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float start = -kPi / 2 + static_cast<float>(std::clamp(image.fillOrigin, 0, 3)) * (kPi / 2);
    const float sweep = 2 * kPi * image.FillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
    // Angles from the start along the sweep, with the corners met on the way.
    std::array<float, 6> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0;
    const float half = std::atan2(pixels.size.y, pixels.size.x);
    for (const float corner : {half, kPi - half, kPi + half, 2 * kPi - half}) {
        float along = image.fillClockwise ? start - corner : corner - start;
        along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (along > 0 && along < std::abs(sweep)) cuts[count++] = along;
    }
    cuts[count++] = std::abs(sweep);
    // A hand-written insertion sort: at most six values (and std::sort trips GCC's bounds check at -O3).
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    const Vec2 centre = pixels.Center();
    for (std::size_t k = 0; k + 1 < count; ++k) {
        Vec2 a = EdgePoint(pixels, start + direction * cuts[k]);
        Vec2 b = EdgePoint(pixels, start + direction * cuts[k + 1]);
        if (image.fillClockwise) std::swap(a, b);
        const Vec2 corners[4] = {centre, a, b, b};
        const Vec2 uvs[4] = {UvAt(pixels, centre), UvAt(pixels, a), UvAt(pixels, b), UvAt(pixels, b)};
        out.AddQuad(corners, uvs, colour, texture);
    }
}

} // namespace engine
