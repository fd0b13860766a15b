#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Mat4.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderView.h"

namespace engine {

// How a batch is drawn. Back ends draw the batches in the frame's drawOrder: the passes in this order unless
// a sorting layer or order says otherwise for the blended ones.
enum class Shading : std::uint8_t {
    Lit,            // opaque, lit by the sun and the sky
    Shadow,         // soft dark disc on the ground; each pixel darkens once however many overlap
    LitTransparent, // lit and blended by its alpha, after every opaque surface
    Unlit,          // flat colour blended by its alpha, both faces (sprites)
    SoftDot,        // unlit, fading to nothing at its rim, both faces (particles)
};
inline constexpr Shading kShadingPasses[] = {Shading::Lit, Shading::Shadow, Shading::LitTransparent,
                                             Shading::Unlit, Shading::SoftDot};

// One drawn copy of a mesh: 96 bytes, the layout the GPU reads per instance.
struct MeshInstance {
    Mat4 model;
    Colour colour;
    float swell = 0; // blend shape 0, 0..1: rounder and wider
    float unused[3] = {0, 0, 0};
};
static_assert(sizeof(MeshInstance) == 96);

// Blended draws (transparent meshes, sprites, particles) go by sorting layer, then by order within the
// layer: a later layer or a higher order draws later, over what came before. Opaque surfaces ignore
// both (the depth test decides).
inline constexpr bool IsSorted(Shading shading) {
    return shading != Shading::Lit && shading != Shading::Shadow;
}

// Every instance of one mesh with one look: a single instanced draw.
struct MeshBatch {
    MeshShape shape = MeshShape::Box;
    Shading shading = Shading::Lit;
    std::uint32_t texture = 0; // TextureRegistry id; 0 is white
    int sortingLayer = 0;      // place of the layer in SortingLayers (blended passes only)
    int sortingOrder = 0;      // within the layer (blended passes only)
    std::vector<MeshInstance> instances;
};

struct Vertex3D {
    Vec3 position;
    Vec2 uv;
    std::uint32_t rgba = 0xffffffffu; // r in the lowest byte
};

// Textured triangles placed in the world (text), blended, in draw order.
struct WorldTriangles {
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Everything one frame draws, prepared on the CPU. Its storage is reused frame after frame.
struct RenderFrame {
    int width = 0; // pixels
    int height = 0;
    Colour clearColour;
    bool hasCamera = false; // without a camera only the UI draws
    RenderView view;
    std::vector<MeshBatch> batches; // in the order they first appeared; empty ones draw nothing
    // Indices of the non-empty batches in the order they draw: the opaque passes (kShadingPasses order),
    // then the blended ones by sorting layer, order, pass and first appearance.
    std::vector<std::uint32_t> drawOrder;
    WorldTriangles worldText;
    DrawList2D ui;

    // One per non-empty batch, per text command and per UI command.
    std::size_t DrawCallCount() const;
    std::size_t InstanceCount() const;
};

} // namespace engine
