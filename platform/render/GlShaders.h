#pragma once

namespace engine::GlShaders {

// The sources of the GL back end's two programs, written once in the common subset of GLSL 3.30 core and
// GLSL ES 3.00. Each stage is compiled as kVersionHeader followed by its source.
extern const char* const kVersionHeader;

// Instanced meshes: per-instance model matrix, colour and blend-shape swell; lit, unlit or a soft dot.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Textured, coloured triangles: world text with the view's matrix, the UI with a pixel projection.
extern const char* const kTrianglesVertex;
extern const char* const kTrianglesFragment;

} // namespace engine::GlShaders
