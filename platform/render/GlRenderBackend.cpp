/*
 * Draws a RenderFrame through OpenGL in two programs: instanced meshes with a per-batch uniform
 * set, and textured triangles for world text and the UI. Setup compiles the programs, uploads the
 * fixed mesh shapes and describes the vertex layouts, and each Draw then streams the frame's
 * instances and triangles into reused buffers. Passes communicate through GL's global state
 * (current program, blend, depth mask, stencil, culling), so their order and the resets between
 * them matter. Textures are fetched from the registry by id when a draw needs them. The size of
 * the last drawn frame is kept for reading its pixels back.
 */
#include "platform/render/GlRenderBackend.h"

#include "platform/render/GlShaders.h"
#include "platform/render/Lighting.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderFrame.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h> // WebGL 2
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// The version header goes in as a separate first string, because GLSL wants #version ahead of the
// code and the stage sources do not carry it. With null for the lengths, both strings must be
// null-terminated. On failure the shader is deleted before the throw, so the caller has nothing to
// free.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const std::array<const char*, 2> parts{GlShaders::kVersionHeader, source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log.data());
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    // The vertex shader already exists here, so a fragment shader that fails must not leave it
    // behind.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragment);
    } catch (const std::runtime_error&) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so both
    // are released whether or not the link succeeds.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program does not link: ") + log.data());
    }
    return program;
}

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A GL buffer rewritten every frame. It grows to the largest frame it has seen; each frame orphans the
// old storage, so the driver need not wait for the previous frame's draws to finish reading it.
struct StreamBuffer {
    GLuint id = 0;
    // Bytes allocated by the last Reserve; it never shrinks.
    GLsizeiptr capacity = 0;

    // Leaves the buffer bound to target with undefined contents, ready for glBufferSubData. Growth
    // at least doubles: from 1000 bytes, a request for 1200 allocates 2000 and one for 5000
    // allocates 5000. The buffer's id stays the same, so vertex arrays that refer to it remain
    // valid.
    void Reserve(GLenum target, GLsizeiptr bytes) {
        glBindBuffer(target, id);
        if (bytes > capacity) capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    }
    void Upload(GLenum target, const void* data, GLsizeiptr bytes) {
        Reserve(target, bytes);
        if (bytes > 0) glBufferSubData(target, 0, bytes, data);
    }
};

// One shape's static geometry; the vertex array also remembers its index buffer.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    float halfHeight = 0.5f;
};

struct GpuTexture {
    GLuint id = 0;
    // Registry version last uploaded; 0 until the first upload.
    std::uint32_t version = 0;
};

// Vertex arrays of textured triangles: world text (Vertex3D) or the UI (Vertex2D).
struct TriangleStream {
    GLuint vao = 0;
    StreamBuffer vertices;
    StreamBuffer indices;
};

constexpr GLuint kInstanceAttribute = 3; // model columns 3-6, colour 7, params 8
// Vec4 attributes per instance: four model columns, the colour and the params, 24 floats read from
// the start of each MeshInstance.
constexpr GLuint kInstanceAttributes = 6;

} // namespace

// Holds the GL objects and the state shared by the passes. Its methods need the context current,
// the destructor included.
struct GlRenderBackend::Impl {
    GLuint meshProgram = 0;
    GLint uViewProjection = -1, uHalfHeight = -1, uMaxSwell = -1, uMode = -1, uTowardsSun = -1, uAmbient = -1,
          uSun = -1, uMeshTexture = -1;
    GLuint triangleProgram = 0;
    GLint uTransform = -1, uTriangleTexture = -1;

    std::array<GpuMesh, kMeshShapeCount> meshes{};
    StreamBuffer instances;
    std::vector<std::size_t> batchOffsets; // bytes into `instances`, per batch of the frame
    TriangleStream text;
    TriangleStream ui;
    std::vector<GpuTexture> textures; // by TextureRegistry id
    std::size_t drawCalls = 0;
    // Size of the last drawn frame, 0 before the first; ReadPixels depends on it.
    int width = 0;
    int height = 0;

    // Separate from construction, so that a shader that does not build still frees what was made.
    void Init();
    ~Impl();
    void BuildPrograms();
    void BuildMesh(MeshShape shape);
    void BuildStream(TriangleStream& stream, GLsizei stride, GLint positionSize, std::size_t uvOffset,
                     std::size_t colourOffset);

    void UploadInstances(const RenderFrame& frame);
    void DrawBatches(const RenderFrame& frame);
    void SetPassState(Shading shading);
    template <class V>
    void DrawTriangles(TriangleStream& stream, const std::vector<V>& vertices,
                       const std::vector<std::uint32_t>& indices, const std::vector<DrawCommand2D>& commands,
                       const Mat4& transform);
    void BindTexture(std::uint32_t id);
};

// Creates everything that outlives a frame and sets the GL state that the drawing code never
// changes again. If it throws part way, the members still at 0 are harmless to the destructor.
void GlRenderBackend::Impl::Init() {
    BuildPrograms();
    for (std::size_t s = 0; s < kMeshShapeCount; ++s)
        BuildMesh(static_cast<MeshShape>(s));
    glGenBuffers(1, &instances.id);
    BuildStream(text, sizeof(Vertex3D), 3, offsetof(Vertex3D, uv), offsetof(Vertex3D, rgba));
    BuildStream(ui, sizeof(Vertex2D), 2, offsetof(Vertex2D, uv), offsetof(Vertex2D, rgba));
    // The game's frame is left-handed and kept so by the projection: front faces run clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Lets a later surface at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// GL ignores the name 0 in these delete calls, so this also works after an Init that stopped
// early.
GlRenderBackend::Impl::~Impl() {
    for (const GpuMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (TriangleStream* s : {&text, &ui}) {
        glDeleteVertexArrays(1, &s->vao);
        glDeleteBuffers(1, &s->vertices.id);
        glDeleteBuffers(1, &s->indices.id);
    }
    glDeleteBuffers(1, &instances.id);
    for (const GpuTexture& t : textures)
        if (t.id) glDeleteTextures(1, &t.id);
    glDeleteProgram(meshProgram);
    glDeleteProgram(triangleProgram);
}

void GlRenderBackend::Impl::BuildPrograms() {
    meshProgram = Link(GlShaders::kMeshVertex, GlShaders::kMeshFragment);
    uViewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    uHalfHeight = glGetUniformLocation(meshProgram, "uHalfHeight");
    uMaxSwell = glGetUniformLocation(meshProgram, "uMaxSwell");
    uMode = glGetUniformLocation(meshProgram, "uMode");
    uTowardsSun = glGetUniformLocation(meshProgram, "uTowardsSun");
    uAmbient = glGetUniformLocation(meshProgram, "uAmbient");
    uSun = glGetUniformLocation(meshProgram, "uSun");
    uMeshTexture = glGetUniformLocation(meshProgram, "uTexture");
    triangleProgram = Link(GlShaders::kTrianglesVertex, GlShaders::kTrianglesFragment);
    uTransform = glGetUniformLocation(triangleProgram, "uTransform");
    uTriangleTexture = glGetUniformLocation(triangleProgram, "uTexture");

    const Vec3 sun = Lighting::TowardsSun();
    // Uniform values belong to the program and survive switching to another, so the light, swell
    // and sampler values are set just once. glUniform writes to the program in use, hence
    // glUseProgram before each group.
    glUseProgram(meshProgram);
    glUniform3f(uTowardsSun, sun.x, sun.y, sun.z);
    glUniform1f(uAmbient, Lighting::kAmbient);
    glUniform1f(uSun, Lighting::kSun);
    glUniform1f(uMaxSwell, kMaxSwell);
    // Texture unit 0, the one Draw makes active before textures are bound.
    glUniform1i(uMeshTexture, 0);
    glUseProgram(triangleProgram);
    glUniform1i(uTriangleTexture, 0);
}

void GlRenderBackend::Impl::BuildMesh(MeshShape shape) {
    const MeshData data = PrimitiveMeshes::Build(shape);
    GpuMesh& m = meshes[static_cast<std::size_t>(shape)];
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.halfHeight = PrimitiveMeshes::HalfHeight(shape);
    glGenVertexArrays(1, &m.vao);
    // From here to the unbind, the attribute setup and the index buffer binding are recorded in
    // this vertex array.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    // Instance attributes are enabled and advance once per instance, but get no pointer yet:
    // DrawBatches sets it for each batch, since the offset differs.
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(kInstanceAttribute + a);
        glVertexAttribDivisor(kInstanceAttribute + a, 1);
    }
    glBindVertexArray(0);
}

// The position must be the vertex type's first member, as it is read at offset 0. With
// positionSize 2, GL fills in z as 0 for the shader's vec3.
void GlRenderBackend::Impl::BuildStream(TriangleStream& stream, GLsizei stride, GLint positionSize,
                                        std::size_t uvOffset, std::size_t colourOffset) {
    glGenVertexArrays(1, &stream.vao);
    glGenBuffers(1, &stream.vertices.id);
    glGenBuffers(1, &stream.indices.id);
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indices.id);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(uvOffset));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(colourOffset));
    glBindVertexArray(0);
}

// Every batch's instances go into one buffer, each batch at its own offset.
void GlRenderBackend::Impl::UploadInstances(const RenderFrame& frame) {
    batchOffsets.resize(frame.batches.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < frame.batches.size(); ++i) {
        // For batches of 2, 0 and 3 instances the offsets are 0, 2 and 2 instance sizes, and the
        // total is 5. An empty batch shares the offset of the next one and is not drawn.
        batchOffsets[i] = total;
        total += frame.batches[i].instances.size() * sizeof(MeshInstance);
    }
    instances.Reserve(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total));
    for (std::size_t i = 0; i < frame.batches.size(); ++i) {
        const auto& list = frame.batches[i].instances;
        if (list.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(batchOffsets[i]),
                        static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance)), list.data());
    }
}

// Sets blending, depth writes, culling, stencil and the shader mode for one kind of shading. The
// mesh program must be in use, because uMode is written to the current program. Only Lit writes
// depth: the blended kinds are hidden by it but do not hide one another.
void GlRenderBackend::Impl::SetPassState(Shading shading) {
    const bool opaque = shading == Shading::Lit;
    const bool bothFaces = shading == Shading::Unlit || shading == Shading::SoftDot;
    if (opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    if (bothFaces)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Overlapping shadows darken a pixel once: the first to reach it marks the stencil.
    if (shading == Shading::Shadow) {
        glEnable(GL_STENCIL_TEST);
        // A pixel passes while its stencil is still 0, as Draw's clear leaves it, and the
        // increment makes later shadows there fail. The count rises only when the depth test
        // passes too, so a hidden shadow does not use up the pixel.
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls shadows slightly towards the viewer in depth, so they do not flicker against the
        // surface just beneath them.
        glPolygonOffset(-1, -1);
    } else {
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Matches uMode in the mesh fragment shader: Lit and LitTransparent give 0, Unlit 1, and the
    // rest, Shadow and SoftDot among them, 2, which fades towards the rim.
    const int mode = shading == Shading::Lit || shading == Shading::LitTransparent ? 0
                     : shading == Shading::Unlit                                   ? 1
                                                                                   : 2;
    glUniform1i(uMode, mode);
}

// In the frame's draw order, which goes pass by pass: the state changes once per pass.
void GlRenderBackend::Impl::DrawBatches(const RenderFrame& frame) {
    // Needed because current starts as Lit: without the flag, a first batch that is Lit would skip
    // its setup and inherit whatever state was left.
    bool stateSet = false;
    Shading current = Shading::Lit;
    for (const std::uint32_t i : frame.drawOrder) {
        const MeshBatch& batch = frame.batches[i];
        if (batch.instances.empty()) continue;
        if (!stateSet || batch.shading != current) {
            SetPassState(batch.shading);
            current = batch.shading;
            stateSet = true;
        }
        const GpuMesh& mesh = meshes[static_cast<std::size_t>(batch.shape)];
        glBindVertexArray(mesh.vao);
        // An attribute pointer captures the buffer bound at that moment, so the instance buffer
        // must be bound first. GL 3.3 and WebGL 2 have no base instance for a draw, so the
        // pointers move to the batch's offset instead. The colour, a = 4, lies 64 bytes into each
        // instance.
        glBindBuffer(GL_ARRAY_BUFFER, instances.id);
        for (GLuint a = 0; a < kInstanceAttributes; ++a)
            glVertexAttribPointer(kInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(batchOffsets[i] + a * 4 * sizeof(float)));
        glUniform1f(uHalfHeight, mesh.halfHeight);
        BindTexture(batch.texture);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++drawCalls;
    }
}

template <class V>
void GlRenderBackend::Impl::DrawTriangles(TriangleStream& stream, const std::vector<V>& vertices,
                                          const std::vector<std::uint32_t>& indices,
                                          const std::vector<DrawCommand2D>& commands, const Mat4& transform) {
    if (commands.empty()) return;
    glUseProgram(triangleProgram);
    glUniformMatrix4fv(uTransform, 1, GL_FALSE, transform.m.data());
    // The index buffer binding belongs to the bound vertex array, so this must come before the
    // index upload, which would otherwise change another array's binding.
    glBindVertexArray(stream.vao);
    stream.vertices.Upload(GL_ARRAY_BUFFER, vertices.data(),
                           static_cast<GLsizeiptr>(vertices.size() * sizeof(V)));
    stream.indices.Upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(),
                          static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)));
    for (const DrawCommand2D& c : commands) {
        if (c.indexCount == 0) continue;
        BindTexture(c.texture);
        // The first index becomes a byte offset: index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       Offset(c.firstIndex * sizeof(std::uint32_t)));
        ++drawCalls;
    }
}

// Binds the registry's image for id to the active unit, creating and uploading the GL texture as
// needed. An unknown id or an image without pixels falls back to id 0, which the registry must
// therefore hold.
void GlRenderBackend::Impl::BindTexture(std::uint32_t id) {
    const TextureImage* image = TextureRegistry::Instance().Find(id);
    if (!image || image->width <= 0 || image->height <= 0) {
        id = 0;
        image = TextureRegistry::Instance().Find(0);
    }
    // The list is indexed by id: id 7 grows it to 8 entries, and the ones not yet used keep GL
    // name 0. The reference is taken after the resize, which may move the entries.
    if (id >= textures.size()) textures.resize(id + 1);
    GpuTexture& t = textures[id];
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    if (t.version != image->version) {
        // Replaces the whole image, so a new version may also have a new size.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        t.version = image->version;
    }
}

// If Init throws, this class's destructor does not run, but the already built impl_ member is
// destroyed and frees the GL objects made so far.
GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {
    impl_->Init();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderBackend::~GlRenderBackend() = default;

// The frame's passes: the lit meshes, the blob shadows over them, the blended meshes, sprites and
// particles, the world text, then the UI over everything without depth.
void GlRenderBackend::Draw(const RenderFrame& frame) {
    Impl& g = *impl_;
    g.drawCalls = 0;
    g.width = frame.width;
    g.height = frame.height;
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, frame.clearColour.a);
    // glClear obeys the depth and stencil masks, so both must be open or the old values would
    // survive.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // Without a camera, the meshes and world text are skipped, while the clear and the UI still
    // happen.
    if (frame.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glUseProgram(g.meshProgram);
        glUniformMatrix4fv(g.uViewProjection, 1, GL_FALSE, frame.view.viewProjection.m.data());
        g.UploadInstances(frame);
        g.DrawBatches(frame);
        // What DrawBatches leaves set depends on its last batch, or on the previous frame if it
        // drew none, so the text pass sets its own state. Depth testing stays on, so nearer meshes
        // hide the text.
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        g.DrawTriangles(g.text, frame.worldText.vertices, frame.worldText.indices, frame.worldText.commands,
                        frame.view.viewProjection);
    }

    glDisable(GL_DEPTH_TEST);
    // Repeated from the text pass, which does not run when there is no camera.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    g.DrawTriangles(g.ui, frame.ui.Vertices(), frame.ui.Indices(), frame.ui.Commands(),
                    Mat4::Orthographic2D(static_cast<float>(frame.width), static_cast<float>(frame.height)));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Reads back an area the size of the last drawn frame, as RGBA with the top row first. Returns
// false before any frame with a size was drawn, leaving out untouched; after a GL error it also
// returns false, but out has already been resized.
bool GlRenderBackend::ReadPixels(TextureImage& out) {
    const Impl& g = *impl_;
    if (g.width <= 0 || g.height <= 0) return false;
    out.width = g.width;
    out.height = g.height;
    const std::size_t row = static_cast<std::size_t>(g.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(g.height));
    // Drops errors left by earlier calls, so the check at the end reports on this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL reads from the bottom row up.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4 and then 1 and 3 change
    // places, and the middle row 2 stays.
    for (int y = 0; y < g.height / 2; ++y) {
        std::uint8_t* top = out.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = out.rgba.data() + static_cast<std::size_t>(g.height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

// Counts since the start of the last Draw: one per non-empty batch drawn, however many instances
// it has, and one per non-empty triangle command.
std::size_t GlRenderBackend::DrawCalls() const {
    return impl_->drawCalls;
}

} // namespace engine
