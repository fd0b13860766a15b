#pragma once

#include <array>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace engine {

// A 4 x 4 matrix in column-major order (m[column * 4 + row]), as the GPU takes it. Points are columns:
// (a * b) applies b first.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Scale first, then rotation, then translation: the placement of a node.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 Translation(Vec3 t);
    static Mat4 Scale(Vec3 s);
    // From three column axes and an origin.
    static Mat4 FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 origin);
    // A view looking along +Z (the game's left-handed frame) through a vertical field of view in
    // degrees; clip depth -1 at nearClip and 1 at farClip, clip w the view depth.
    static Mat4 Perspective(float fieldOfViewDeg, float aspect, float nearClip, float farClip);
    // Pixels (origin bottom-left) to clip space, depth ignored.
    static Mat4 Orthographic2D(float width, float height);

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Mat4 operator*(const Mat4& b) const;
    // The point (w = 1) transformed, without the division by w.
    Vec3 TransformPoint(Vec3 p) const;
    // The w of the transformed point.
    float TransformW(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    Vec3 Column(int c) const { return {At(0, c), At(1, c), At(2, c)}; }
};

} // namespace engine
