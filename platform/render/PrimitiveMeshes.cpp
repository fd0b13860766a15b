/*
 * Generates the vertices and indices of the built-in shapes. Build hands a MeshWriter to one
 * function per shape, which computes corners and texture coordinates and passes each face on with
 * a rough outward direction. The writer settles winding and normal from that direction, so shape
 * code may list a face's corners either way round. Faces share no vertices, which keeps the
 * shading flat.
 */
#include "platform/render/PrimitiveMeshes.h"

#include "platform/core/Mathf.h"

#include <cmath>

namespace engine {
namespace {

constexpr int kRoundSegments = 16; // around cylinders and cones
constexpr int kDiscSegments = 32;  // ground marks show their outline
// Shared by spheres and the capsule's straight side, so that the side's corners meet those of its
// round ends.
constexpr int kSphereSegments = 12;
constexpr int kSphereRings = 8;
constexpr int kCapRings = 4; // per capsule end

// Appends flat faces, turning each so that its normal points the way of `outward`.
class MeshWriter {
public:
    explicit MeshWriter(MeshData& out) : out_(out) {}

    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 outward) {
        Vec3 n = Vec3::Cross(b - a, c - a);
        // The threshold is on the squared length, and it also keeps Normalize away from a
        // near-zero vector.
        if (n.SqrMagnitude() < 1e-12f) return; // a pole's collapsed edge
        // Swapping two corners reverses the cross product, so the normal is negated to match; the
        // texture coordinates must move with their corners. Only the sign of the dot product
        // counts, so `outward` need not be unit length.
        if (Vec3::Dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n.Normalize();
        for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            // The index is taken before the push, so it names the vertex about to be added.
            out_.indices.push_back(static_cast<std::uint32_t>(out_.vertices.size()));
            out_.vertices.push_back({p, n, uv});
        }
    }
    // A planar quad a-b-c-d (in order around its edge) as two triangles.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Vec3 outward) {
        // Both halves share the diagonal a-c. Where two neighbouring corners meet at a pole, one
        // half collapses and is dropped while the other still closes the surface.
        Triangle(a, b, c, ua, ub, uc, outward);
        Triangle(a, c, d, ua, uc, ud, outward);
    }

private:
    MeshData& out_;
};

Vec3 Centroid(Vec3 a, Vec3 b, Vec3 c) {
    return (a + b + c) / 3.0f;
}

// Angle 0 lies on +X and a quarter turn on +Z.
Vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

float Angle(int i, int segments) {
    return 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
}

// Fits a face of radius 0.5 to the whole texture: x from -0.5 to 0.5 gives u from 0 to 1, and z =
// 0.5 is the top edge, v = 0.
Vec2 RadialUv(Vec3 p) {
    return {p.x + 0.5f, 0.5f - p.z};
}

void Box(MeshWriter& w) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (const float side : {-0.5f, 0.5f}) {
            // side is half a unit, so doubling it gives a unit normal: -0.5 on the X axis becomes
            // (-1, 0, 0).
            const Vec3 n = axes[a] * side * 2.0f;
            // The remaining two axes span the face, taken cyclically: for Z (a = 2) they are X and
            // Y.
            const Vec3 u = axes[(a + 1) % 3] * 0.5f;
            const Vec3 v = axes[(a + 2) % 3] * 0.5f;
            const Vec3 c = axes[a] * side;
            w.Quad(c - u - v, c + u - v, c + u + v, c - u + v, {0, 1}, {1, 1}, {1, 0}, {0, 0}, n);
        }
}

// A flat round face at height y, its normal along `up`.
void Cap(MeshWriter& w, float y, float radius, int segments, Vec3 up) {
    const Vec3 centre{0, y, 0};
    // A fan around the centre; the last step's b is at a full turn, which closes the circle on the
    // first corner.
    for (int i = 0; i < segments; ++i) {
        const Vec3 a = Ring(Angle(i, segments), radius, y);
        const Vec3 b = Ring(Angle(i + 1, segments), radius, y);
        w.Triangle(centre, a, b, RadialUv(centre), RadialUv(a), RadialUv(b), up);
    }
}

void Cylinder(MeshWriter& w) {
    for (int i = 0; i < kRoundSegments; ++i) {
        const float u0 = static_cast<float>(i) / kRoundSegments;
        const float u1 = static_cast<float>(i + 1) / kRoundSegments;
        const Vec3 a = Ring(Angle(i, kRoundSegments), 0.5f, -0.5f);
        const Vec3 b = Ring(Angle(i + 1, kRoundSegments), 0.5f, -0.5f);
        const Vec3 c = Ring(Angle(i + 1, kRoundSegments), 0.5f, 0.5f);
        const Vec3 d = Ring(Angle(i, kRoundSegments), 0.5f, 0.5f);
        // The centroids' heights, -1/6 and 1/6, cancel, leaving a direction straight out from the
        // axis.
        w.Quad(a, b, c, d, {u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}, Centroid(a, b, c) + Centroid(a, c, d));
    }
    Cap(w, 0.5f, 0.5f, kRoundSegments, Vec3::Up());
    Cap(w, -0.5f, 0.5f, kRoundSegments, Vec3::Down());
}

// Bands of a sphere of radius 0.5 from latitude lat0 to lat1 (radians, -pi/2 at the bottom), drawn
// with their centre raised by `lift` (the capsule's ends).
void SphereBands(MeshWriter& w, float lat0, float lat1, int rings, float lift) {
    for (int r = 0; r < rings; ++r) {
        // Bands are equal in angle, not height: a whole sphere in 8 rings has 22.5 degrees each.
        const float la = Mathf::Lerp(lat0, lat1, static_cast<float>(r) / static_cast<float>(rings));
        const float lb = Mathf::Lerp(lat0, lat1, static_cast<float>(r + 1) / static_cast<float>(rings));
        const Vec3 centre{0, lift, 0};
        for (int i = 0; i < kSphereSegments; ++i) {
            const float t0 = Angle(i, kSphereSegments), t1 = Angle(i + 1, kSphereSegments);
            const Vec3 a = Ring(t0, 0.5f * std::cos(la), 0.5f * std::sin(la) + lift);
            const Vec3 b = Ring(t1, 0.5f * std::cos(la), 0.5f * std::sin(la) + lift);
            const Vec3 c = Ring(t1, 0.5f * std::cos(lb), 0.5f * std::sin(lb) + lift);
            const Vec3 d = Ring(t0, 0.5f * std::cos(lb), 0.5f * std::sin(lb) + lift);
            const float u0 = static_cast<float>(i) / kSphereSegments,
                        u1 = static_cast<float>(i + 1) / kSphereSegments;
            // Latitude -pi/2 gives v = 1 and pi/2 gives v = 0, so the texture's top is at the
            // upper pole.
            const float v0 = 0.5f - la / Mathf::PI, v1 = 0.5f - lb / Mathf::PI;
            // Each centroid includes the lift once, so the centre comes off twice; otherwise a
            // raised band's direction would lean along Y.
            const Vec3 outward = Centroid(a, b, c) + Centroid(a, c, d) - centre * 2.0f;
            w.Quad(a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, outward);
        }
    }
}

void Sphere(MeshWriter& w) {
    SphereBands(w, -Mathf::PI * 0.5f, Mathf::PI * 0.5f, kSphereRings, 0);
}

void Capsule(MeshWriter& w) {
    // The half spheres are centred at y = -0.5 and 0.5, so the ends reach -1 and 1 and the side
    // spans the unit between. Four rings over a quarter turn match the sphere's band angle.
    SphereBands(w, -Mathf::PI * 0.5f, 0, kCapRings, -0.5f);
    SphereBands(w, 0, Mathf::PI * 0.5f, kCapRings, 0.5f);
    for (int i = 0; i < kSphereSegments; ++i) {
        const Vec3 a = Ring(Angle(i, kSphereSegments), 0.5f, -0.5f);
        const Vec3 b = Ring(Angle(i + 1, kSphereSegments), 0.5f, -0.5f);
        const Vec3 c = Ring(Angle(i + 1, kSphereSegments), 0.5f, 0.5f);
        const Vec3 d = Ring(Angle(i, kSphereSegments), 0.5f, 0.5f);
        const float u0 = static_cast<float>(i) / kSphereSegments,
                    u1 = static_cast<float>(i + 1) / kSphereSegments;
        w.Quad(a, b, c, d, {u0, 0.75f}, {u1, 0.75f}, {u1, 0.25f}, {u0, 0.25f},
               Centroid(a, b, c) + Centroid(a, c, d));
    }
}

void Disc(MeshWriter& w) {
    // Two coincident faces with opposite normals, so each side has its own winding and lighting.
    Cap(w, 0, 0.5f, kDiscSegments, Vec3::Up());
    Cap(w, 0, 0.5f, kDiscSegments, Vec3::Down());
}

void Cone(MeshWriter& w) {
    const Vec3 apex{0, 0.5f, 0};
    for (int i = 0; i < kRoundSegments; ++i) {
        const Vec3 a = Ring(Angle(i, kRoundSegments), 0.5f, -0.5f);
        const Vec3 b = Ring(Angle(i + 1, kRoundSegments), 0.5f, -0.5f);
        const float u0 = static_cast<float>(i) / kRoundSegments,
                    u1 = static_cast<float>(i + 1) / kRoundSegments;
        // Measured from a point on the axis inside the cone, at y = -0.1; the side's centroid lies
        // at y = -1/6, so the direction is mostly radial and agrees with the slanted normal.
        w.Triangle(a, b, apex, {u0, 1}, {u1, 1}, {(u0 + u1) * 0.5f, 0},
                   Centroid(a, b, apex) - Vec3{0, -0.1f, 0});
    }
    Cap(w, -0.5f, 0.5f, kRoundSegments, Vec3::Down());
}

void Quad(MeshWriter& w) {
    // v is 1 along the bottom edge and 0 along the top, which keeps the image upright.
    w.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 1}, {1, 1}, {1, 0},
           {0, 0}, Vec3::Back());
}

} // namespace

MeshData PrimitiveMeshes::Build(MeshShape shape) {
    MeshData data;
    MeshWriter w(data);
    // There is no default case: a shape without a case of its own would come back as an empty
    // mesh.
    switch (shape) {
    case MeshShape::Box:
        Box(w);
        break;
    case MeshShape::Cylinder:
        Cylinder(w);
        break;
    case MeshShape::Sphere:
        Sphere(w);
        break;
    case MeshShape::Capsule:
        Capsule(w);
        break;
    case MeshShape::Disc:
        Disc(w);
        break;
    case MeshShape::Cone:
        Cone(w);
        break;
    case MeshShape::Quad:
        Quad(w);
        break;
    }
    return data;
}

std::optional<MeshShape> PrimitiveMeshes::ShapeOf(PrimitiveMesh mesh) {
    // Mapped by name because the two enums' values are offset by None: Box is 1 in PrimitiveMesh
    // and 0 in MeshShape.
    switch (mesh) {
    case PrimitiveMesh::None:
        return std::nullopt;
    case PrimitiveMesh::Box:
        return MeshShape::Box;
    case PrimitiveMesh::Cylinder:
        return MeshShape::Cylinder;
    case PrimitiveMesh::Sphere:
        return MeshShape::Sphere;
    case PrimitiveMesh::Capsule:
        return MeshShape::Capsule;
    case PrimitiveMesh::Disc:
        return MeshShape::Disc;
    case PrimitiveMesh::Cone:
        return MeshShape::Cone;
    }
    return std::nullopt;
}

} // namespace engine
