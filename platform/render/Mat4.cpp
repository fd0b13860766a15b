/*
 * Builds and applies the column-major matrices that place nodes and project views. The builders
 * write whole columns or single cells over the identity a new Mat4 starts as, and operator* chains
 * the results.
 */
#include "platform/render/Mat4.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace engine {

// Rotating the scaled axes gives the columns of translation * rotation * scale without multiplying
// matrices.
Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    return FromColumns(rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                       rotation * Vec3{0, 0, scale.z}, position);
}

Mat4 Mat4::Translation(Vec3 t) {
    return FromColumns({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, t);
}

Mat4 Mat4::Scale(Vec3 s) {
    return FromColumns({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, {});
}

Mat4 Mat4::FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 origin) {
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
    return r;
}

Mat4 Mat4::Perspective(float fieldOfViewDeg, float aspect, float nearClip, float farClip) {
    const float h = std::tan(fieldOfViewDeg * 0.5f * Mathf::Deg2Rad);
    Mat4 r;
    // Clears the identity's ones; a 1 left at (3, 3) would make w the depth plus one.
    r.m.fill(0);
    r.At(0, 0) = 1.0f / (h * aspect);
    r.At(1, 1) = 1.0f / h;
    // With near 1 and far 3 these two cells are 2 and -3: depth 1 gives -1 / 1 = -1, depth 3 gives
    // 3 / 3 = 1.
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    r.At(3, 2) = 1;
    return r;
}

Mat4 Mat4::Orthographic2D(float width, float height) {
    Mat4 r;
    // At width 800, x = 0 lands on -1 and x = 800 on 1.
    r.At(0, 0) = 2.0f / width;
    r.At(1, 1) = 2.0f / height;
    r.At(0, 3) = -1;
    r.At(1, 3) = -1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * b.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

float Mat4::TransformW(Vec3 p) const {
    return At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
}

// Leaves out the translation column; scale still applies, so a unit direction may change length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

} // namespace engine
