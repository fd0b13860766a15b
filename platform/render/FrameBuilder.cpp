#include "platform/render/FrameBuilder.h"

#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTextLinePixels = 64;  // world text is laid out at this line height, then scaled
constexpr float kParticleGravity = 6;  // world units / s², lighter than the bodies' so bursts hang
constexpr float kSpriteOnGround = -90; // degrees about X: the disc's XZ plane into the sprite's XY plane

Mat4 ModelOf(const SceneNode& node) {
    return Mat4::TRS(node.Position(), node.Rotation(), node.LossyScale());
}

std::uint64_t LookKey(MeshShape shape, Shading shading, const Material* material, std::uint32_t texture) {
    const auto materialId = static_cast<std::uint32_t>(material ? material->GetInstanceID() : 0);
    return static_cast<std::uint64_t>(shape) | static_cast<std::uint64_t>(shading) << 8 |
           static_cast<std::uint64_t>(texture & 0xffffu) << 16 | static_cast<std::uint64_t>(materialId) << 32;
}

// A well-mixed 32-bit hash, so that particle i of burst b of a system always flies the same way.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(std::uint32_t& state) {
    state = Mix(state + 0x9e3779b9u);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// A texture gone with its database draws white, as an unreadable one does.
std::uint32_t TextureId(const Ref<Texture>& texture) {
    const Texture* t = texture.TryGet();
    return t ? t->Id() : 0;
}

} // namespace

const RenderFrame& FrameBuilder::Build(int width, int height) {
    RenderFrame& frame = frame_;
    frame.width = width;
    frame.height = height;
    frame.clearColour = Lighting::kSky;
    for (MeshBatch& batch : frame.batches)
        batch.instances.clear();
    frame.worldText.Clear();

    const Ref<Camera> camera = Camera::Main();
    frame.hasCamera = camera.alive();
    if (frame.hasCamera) {
        frame.view = RenderView::Of(*camera);
        for (const Ref<MeshRenderer>& r : RenderRegistry::Meshes().Items())
            if (const MeshRenderer* renderer = r.TryGet()) AddMesh(frame, *renderer, 0);
        for (const Ref<SkinnedMeshRenderer>& r : RenderRegistry::SkinnedMeshes().Items())
            if (const SkinnedMeshRenderer* renderer = r.TryGet())
                AddMesh(frame, *renderer, renderer->GetBlendShapeWeight(0) / 100.0f);
        AddSprites(frame);
        for (const Ref<ParticleSystem>& p : RenderRegistry::Particles().Items())
            if (const ParticleSystem* system = p.TryGet()) AddParticles(frame, *system);
        AddTexts(frame);
    }
    AddUi(frame);
    SortDraws(frame);
    return frame;
}

// The opaque passes first, in pass order; then every blended draw by sorting layer, then order, then
// pass, so that a mesh on a later layer or with a higher order draws over sprites and particles too.
// Ties keep the order of first appearance: with every renderer on the default layer at order 0, the
// passes draw one after another as they always did.
void FrameBuilder::SortDraws(RenderFrame& frame) {
    std::vector<std::uint32_t>& order = frame.drawOrder;
    order.clear();
    for (std::uint32_t i = 0; i < frame.batches.size(); ++i)
        if (!frame.batches[i].instances.empty()) order.push_back(i);
    const auto passOf = [](Shading shading) {
        for (std::size_t p = 0; p < std::size(kShadingPasses); ++p)
            if (kShadingPasses[p] == shading) return static_cast<int>(p);
        return static_cast<int>(std::size(kShadingPasses));
    };
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshBatch& x = frame.batches[a];
        const MeshBatch& y = frame.batches[b];
        const bool sortedX = IsSorted(x.shading), sortedY = IsSorted(y.shading);
        if (sortedX != sortedY) return !sortedX;
        const int passX = passOf(x.shading), passY = passOf(y.shading);
        if (!sortedX) return passX < passY;
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return passX < passY;
    });
}

MeshBatch& FrameBuilder::BatchFor(RenderFrame& frame, MeshShape shape, Shading shading,
                                  const Material* material, std::uint32_t texture, Sorting sorting) {
    if (!IsSorted(shading)) sorting = {};
    const BatchKey key{LookKey(shape, shading, material, texture), sorting};
    if (const auto it = batchByKey_.find(key); it != batchByKey_.end()) return frame.batches[it->second];
    if (material) texture = TextureId(material->texture);
    batchByKey_.emplace(key, static_cast<std::uint32_t>(frame.batches.size()));
    frame.batches.push_back(MeshBatch{shape, shading, texture, sorting.layer, sorting.order, {}});
    return frame.batches.back();
}

void FrameBuilder::AddMesh(RenderFrame& frame, const MeshRenderer& renderer, float swell) {
    const std::optional<MeshShape> shape = PrimitiveMeshes::ShapeOf(renderer.mesh);
    if (!shape) return;
    const Material* material = renderer.material.TryGet();
    const Colour colour = material ? material->colour : Colour::White();
    const Shading shading = colour.a < 1.0f ? Shading::LitTransparent : Shading::Lit;
    const Mat4 model = ModelOf(renderer.Node());
    BatchFor(frame, *shape, shading, material, 0, {renderer.SortingLayerIndex(), renderer.SortingOrder()})
        .instances.push_back({model, colour, swell});
    if (renderer.castShadow) AddShadow(frame, model);
}

// A blob under the object: its footprint (its X and Z axes laid flat) on the ground.
void FrameBuilder::AddShadow(RenderFrame& frame, const Mat4& model) {
    const Vec3 centre = model.Column(3);
    if (centre.y < 0) return;
    Vec3 x = model.Column(0), z = model.Column(2);
    x.y = z.y = 0;
    const float footprint = std::max(x.Magnitude(), z.Magnitude());
    if (footprint > kShadowMaxFootprint) return;
    const float fade = 1.0f - centre.y / kShadowFadeHeight;
    if (fade <= 0) return;
    const Mat4 blob =
        Mat4::FromColumns(x * 1.15f, Vec3::Up(), z * 1.15f, {centre.x, kShadowGroundY, centre.z});
    BatchFor(frame, MeshShape::Disc, Shading::Shadow, nullptr)
        .instances.push_back({blob, Colour{0, 0, 0, kShadowAlpha * fade}});
}

// A sprite without an image is a round mark (team circles); with one, a quad showing it.
void FrameBuilder::AddSprites(RenderFrame& frame) {
    const Mat4 lieInPlane = Mat4::TRS({}, Quat::Euler(kSpriteOnGround, 0, 0), Vec3::One());
    for (const Ref<SpriteRenderer>& s : RenderRegistry::Sprites().Items()) {
        const SpriteRenderer* sprite = s.TryGet();
        if (!sprite) continue;
        const Mat4 model = ModelOf(sprite->Node());
        if (!sprite->sprite.IsSet()) {
            const Mat4 disc = model * lieInPlane * Mat4::Scale({sprite->size.x, 1, sprite->size.y});
            BatchFor(frame, MeshShape::Disc, Shading::Unlit, nullptr)
                .instances.push_back({disc, sprite->colour});
        } else {
            const std::uint32_t texture = TextureId(sprite->sprite);
            const Mat4 quad = model * Mat4::Scale({sprite->size.x, sprite->size.y, 1});
            BatchFor(frame, MeshShape::Quad, Shading::Unlit, nullptr, texture)
                .instances.push_back({quad, sprite->colour});
        }
    }
}

// The particles have no state of their own: each one's place follows from the system's cycle time
// and a hash of its index, so nothing is simulated when nothing is drawn.
void FrameBuilder::AddParticles(RenderFrame& frame, const ParticleSystem& system) {
    const int count = std::min(system.ParticleCount(), kMaxParticles);
    if (count <= 0 || system.duration <= 0) return;
    const float t = Mathf::Clamp(system.CycleTime(), 0.0f, system.duration);
    const float age = t / system.duration;
    const Vec3 origin = system.Node().Position();
    const RenderView& view = frame.view;
    MeshBatch& batch = BatchFor(frame, MeshShape::Quad, Shading::SoftDot, nullptr);
    const std::uint32_t seed = Mix(static_cast<std::uint32_t>(system.GetInstanceID()) * 0x632be5abu +
                                   static_cast<std::uint32_t>(system.BurstCount()));
    Colour colour = system.startColour;
    colour.a *= 1.0f - age * age;
    for (int i = 0; i < count; ++i) {
        std::uint32_t state = Mix(seed ^ static_cast<std::uint32_t>(i) * 0x9e3779b9u);
        const float around = Unit(state) * 2.0f * Mathf::PI;
        const float rise = Mathf::Lerp(0.25f, 1.3f, Unit(state));
        const float speed = Mathf::Lerp(1.5f, 4.0f, Unit(state));
        const float size = Mathf::Lerp(0.2f, 0.45f, Unit(state)) * (1.0f - 0.6f * age);
        const Vec3 direction = Vec3{std::cos(around), rise, std::sin(around)}.Normalized();
        const Vec3 p = origin + direction * (speed * t) + Vec3{0, -0.5f * kParticleGravity * t * t, 0};
        batch.instances.push_back(
            {Mat4::FromColumns(view.right * size, view.up * size, view.forward, p), colour});
    }
}

void FrameBuilder::AddTexts(RenderFrame& frame) {
    if (RenderRegistry::Texts().Size() == 0) return;
    const FontAtlas* font = FontAtlas::Default();
    if (!font) return;
    for (const Ref<WorldText>& t : RenderRegistry::Texts().Items())
        if (const WorldText* text = t.TryGet(); text && !text->text.empty()) AddText(frame, *text, *font);
}

// The line is laid out in pixels around its centre, then set in the node's XY plane.
void FrameBuilder::AddText(RenderFrame& frame, const WorldText& text, const FontAtlas& font) {
    const SceneNode& node = text.Node();
    const float worldPerPixel = text.fontSize * node.LossyScale().y / kTextLinePixels;
    if (worldPerPixel <= 0) return;
    lineScratch_.Clear();
    const float width = font.MeasureLine(text.text, kTextLinePixels);
    const Vec2 origin{-width * 0.5f, font.Descent(kTextLinePixels) - kTextLinePixels * 0.5f};
    font.AddLine(lineScratch_, text.text, origin, kTextLinePixels, text.colour);

    WorldTriangles& out = frame.worldText;
    const Vec3 centre = node.Position();
    const Vec3 right = node.Right() * worldPerPixel;
    const Vec3 up = node.Up() * worldPerPixel;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Vertex2D& v : lineScratch_.Vertices())
        out.vertices.push_back({centre + right * v.position.x + up * v.position.y, v.uv, v.rgba});
    for (const DrawCommand2D& c : lineScratch_.Commands()) {
        const auto first = static_cast<std::uint32_t>(out.indices.size());
        for (std::uint32_t i = 0; i < c.indexCount; ++i)
            out.indices.push_back(base + lineScratch_.Indices()[c.firstIndex + i]);
        if (!out.commands.empty() && out.commands.back().texture == c.texture)
            out.commands.back().indexCount += c.indexCount;
        else
            out.commands.push_back({c.texture, first, c.indexCount});
    }
}

// The scene's UI draws its own list, right before drawing, after everything that moved it this frame.
void FrameBuilder::AddUi(RenderFrame& frame) {
    Scene* scene = Scene::Current();
    ScreenOverlay* overlay = scene ? RenderWorld::Of(*scene).Overlay() : nullptr;
    if (overlay)
        overlay->BuildOverlay(frame.ui);
    else
        frame.ui.Clear();
}

} // namespace engine
