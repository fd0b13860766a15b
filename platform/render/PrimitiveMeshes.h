#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

// The shapes the renderer draws: the authored primitives, plus the quad of billboards and images.
enum class MeshShape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Disc, Cone, Quad };
inline constexpr std::size_t kMeshShapeCount = 7;

struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit length, the normal of the vertex's face: every face is flat
    Vec2 uv;     // (0, 0) at the texture's top-left
};

// Triangles with their outward normal equal to cross(b - a, c - a), which the view shows clockwise.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Low-poly primitives centred on the origin:
//   Box       1 x 1 x 1;
//   Cylinder  diameter 1, height 1 along Y;
//   Sphere    diameter 1;
//   Capsule   diameter 1, height 2 along Y (hemispherical ends);
//   Disc      diameter 1 in the XZ plane, no thickness, one face up and one down;
//   Cone      base diameter 1 at y = -0.5, apex at y = 0.5;
//   Quad      1 x 1 in the XY plane facing -Z (towards a viewer looking along +Z).
class PrimitiveMeshes {
public:
    static MeshData Build(MeshShape shape);
    // The shape an authored mesh draws with; none for PrimitiveMesh::None.
    static std::optional<MeshShape> ShapeOf(PrimitiveMesh mesh);
    // Half the height along Y, where a blend-shape swell fades out.
    static float HalfHeight(MeshShape shape) { return shape == MeshShape::Capsule ? 1.0f : 0.5f; }
};

} // namespace engine
