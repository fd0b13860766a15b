/*
 * Builds frames from small scenes and checks the batches, instances and drawing order that come
 * out. A test fills the fixture's world with renderers, calls Build with a viewport size, and
 * picks out batches by shape, shading and colour. Those batches are read through pointers and
 * references after Build returns, so the frame must outlive the call. Several tests build twice
 * with one builder, to check what it carries over from one frame to the next.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldText.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A scene with a camera looking down at the origin, and the frames it builds.
class FrameBuilderTest : public ::testing::Test {
protected:
    // Ten up and ten back with a 45 degree pitch puts the origin on the camera's axis. The body
    // runs after the member initialisers, so red and blue already exist here although they are
    // declared further down.
    FrameBuilderTest() {
        world.CreateWith<Camera>("Camera")->Node().SetPositionAndRotation({0, 10, -10},
                                                                          Quat::Euler(45, 0, 0));
        red->colour = {1, 0, 0, 1};
        blue->colour = {0, 0, 1, 1};
    }

    // The fixture keeps ownership of the material: the renderer gets a Ref to it, or an unset Ref
    // when the pointer is null. Shadows are off by default, so that they do not add instances to
    // the counts of tests about something else.
    Ref<MeshRenderer> Add(PrimitiveMesh mesh, const std::unique_ptr<Material>& material, Vec3 position = {},
                          bool castShadow = false) {
        const Ref<MeshRenderer> r = world.CreateWith<MeshRenderer>("Mesh");
        r->mesh = mesh;
        r->material = material ? Ref<Material>(material.get()) : Ref<Material>();
        r->castShadow = castShadow;
        r->Node().SetPosition(position);
        return r;
    }

    // The batch of that shape and shading holding an instance of that colour; null when there is none.
    const MeshBatch* Find(const RenderFrame& frame, MeshShape shape, Shading shading, Colour colour) const {
        // The test for an empty batch must come before instances[0] is read. Only the first
        // instance's colour is compared, so a batch of mixed colours, as shadows have, is matched
        // by its first instance alone.
        for (const MeshBatch& b : frame.batches)
            if (b.shape == shape && b.shading == shading && !b.instances.empty() &&
                b.instances[0].colour == colour)
                return &b;
        return nullptr;
    }
    // Sums over every batch of that shading, so the result does not depend on how many batches the
    // instances are spread over.
    std::size_t Count(const RenderFrame& frame, Shading shading) const {
        std::size_t n = 0;
        for (const MeshBatch& b : frame.batches)
            if (b.shading == shading) n += b.instances.size();
        return n;
    }

    test::TestWorld world;
    std::unique_ptr<Material> red = std::make_unique<Material>();
    std::unique_ptr<Material> blue = std::make_unique<Material>();
    // Stays null: passing it to Add gives a renderer without a material.
    std::unique_ptr<Material> none;
    // One builder serves all the Build calls of a test, so batches from an earlier frame can still
    // be there in a later one.
    FrameBuilder builder;
};

} // namespace

TEST_F(FrameBuilderTest, GroupsInstancesByMeshAndMaterialIntoOneDrawEach) {
    // The red boxes stand at x = 0 to 4, so that a single instance can be recognised by its
    // position below.
    for (int i = 0; i < 5; ++i)
        Add(PrimitiveMesh::Box, red, {static_cast<float>(i), 0, 0});
    for (int i = 0; i < 3; ++i)
        Add(PrimitiveMesh::Box, blue);
    for (int i = 0; i < 4; ++i)
        Add(PrimitiveMesh::Sphere, red);
    // Without a material the box is drawn in white, which gives it a batch of its own beside the
    // red and blue boxes.
    Add(PrimitiveMesh::Box, none);
    Add(PrimitiveMesh::None, red); // draws nothing

    const RenderFrame& frame = builder.Build(540, 960);
    ASSERT_TRUE(frame.hasCamera);
    const struct {
        MeshShape shape;
        Colour colour;
        std::size_t instances;
    } expected[] = {{MeshShape::Box, red->colour, 5},
                    {MeshShape::Box, blue->colour, 3},
                    {MeshShape::Sphere, red->colour, 4},
                    {MeshShape::Box, Colour::White(), 1}};
    // Each batch is looked up by what it holds, so the order of the batches does not matter here.
    for (const auto& e : expected) {
        const MeshBatch* batch = Find(frame, e.shape, Shading::Lit, e.colour);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->instances.size(), e.instances);
    }
    // 5 + 3 + 4 + 1 = 13 instances; the renderer with no mesh adds neither an instance nor a
    // batch.
    EXPECT_EQ(frame.InstanceCount(), 13u);
    EXPECT_EQ(frame.DrawCallCount(), 4u);
    // Column 3 of the model matrix is the translation. The box added with i = 3 is found at index
    // 3, so instances keep the order in which their renderers were added.
    EXPECT_TRUE(Near(Find(frame, MeshShape::Box, Shading::Lit, red->colour)->instances[3].model.Column(3),
                     {3, 0, 0}));
}

TEST_F(FrameBuilderTest, FollowsMaterialChangesAndHidesDisabledRenderers) {
    const Ref<MeshRenderer> a = Add(PrimitiveMesh::Box, red);
    const Ref<MeshRenderer> b = Add(PrimitiveMesh::Box, red);
    // This first build puts both boxes in the red batch, so the next one has to move one of them
    // and drop the other.
    builder.Build(540, 960);
    a->material = Ref<Material>(blue.get());
    b->SetEnabled(false);
    const RenderFrame& frame = builder.Build(540, 960);
    // Find passes over empty batches, so null is the answer whether the red batch was removed or
    // only emptied.
    EXPECT_EQ(Find(frame, MeshShape::Box, Shading::Lit, red->colour), nullptr);
    ASSERT_NE(Find(frame, MeshShape::Box, Shading::Lit, blue->colour), nullptr);
    EXPECT_EQ(frame.InstanceCount(), 1u);
    EXPECT_EQ(frame.DrawCallCount(), 1u) << "an emptied batch draws nothing";
}

TEST_F(FrameBuilderTest, BlendsSeeThroughMaterialsAfterTheOpaqueOnes) {
    red->colour.a = 0.5f;
    Add(PrimitiveMesh::Box, red);
    const RenderFrame& frame = builder.Build(540, 960);
    // An alpha below 1 is enough to change the shading. Checking both counts shows that the
    // instance moved and is not drawn in both passes.
    EXPECT_EQ(Count(frame, Shading::LitTransparent), 1u);
    EXPECT_EQ(Count(frame, Shading::Lit), 0u);
}

// Blended draws go by sorting layer, then order; opaque ones first whatever their sorting, and ties
// (every sprite, every renderer left on the default layer at 0) keep the passes' own order.
TEST_F(FrameBuilderTest, DrawsBlendedMeshesByTheirSortingLayerThenOrder) {
    struct Case {
        const char* layer;
        int order;
        float alpha;
    };
    // The cases are listed out of drawing order, and each pins one rule. Case 4 is opaque and goes
    // first despite its Foreground layer; case 3 has the highest order and case 2 the lowest, yet
    // their layers decide; cases 0 and 5 tie completely.
    const Case cases[] = {{"Default", 5, 0.5f},    {"Default", 0, 0.5f},    {"Overlay", -3, 0.5f},
                          {"Background", 9, 0.5f}, {"Foreground", 0, 1.0f}, {"Default", 5, 0.5f}};
    // Owns the materials until the frame is built, as the renderers only hold Refs. When the
    // vector grows it moves the pointers and not the materials, so Refs taken earlier stay valid.
    std::vector<std::unique_ptr<Material>> looks;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        looks.push_back(std::make_unique<Material>());
        // The red channel carries the case's index: case 5 gets 5 / 8 = 0.625, and times 8 that is
        // 5 again, exact in a float. The differing colours also keep every mesh in its own batch,
        // so each has its own place in the order.
        looks.back()->colour = {static_cast<float>(i) / 8.0f, 0, 0, cases[i].alpha};
        const Ref<MeshRenderer> r = Add(PrimitiveMesh::Box, looks.back());
        r->SetSortingLayer(cases[i].layer);
        r->SetSortingOrder(cases[i].order);
    }
    const Ref<SpriteRenderer> circle = world.CreateWith<SpriteRenderer>("Circle");
    circle->colour = {0, 1, 0, 0.8f};

    const RenderFrame& frame = builder.Build(540, 960);
    std::vector<std::string> drawn;
    // drawOrder holds indices into batches, so the batches themselves need not be in drawing
    // order. No mesh here is a disc, which makes the shape enough to tell the sprite.
    for (const std::uint32_t i : frame.drawOrder) {
        const MeshBatch& b = frame.batches[i];
        drawn.push_back(b.shape == MeshShape::Disc
                            ? "sprite"
                            : std::to_string(static_cast<int>(b.instances[0].colour.r * 8)));
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"4", "3", "1", "sprite", "0", "5", "2"}))
        << "opaque 4; Background 3; Default 0 (mesh, then sprite); Default 5 in first appearance; Overlay 2";
}

TEST_F(FrameBuilderTest, AnUnknownSortingLayerIsAWarningAndKeepsTheLayer) {
    const Ref<MeshRenderer> r = Add(PrimitiveMesh::Box, red);
    // A known layer other than the default comes first, so that falling back to the default would
    // be noticed.
    r->SetSortingLayer("Foreground");
    r->SetSortingLayer("Sky");
    EXPECT_EQ(r->SortingLayerName(), "Foreground");
    // The whole list is compared, so the accepted layer must not have logged a warning either.
    EXPECT_EQ(world.log().Texts(LogLevel::Warning),
              std::vector<std::string>{"no sorting layer named \"Sky\""});
}

TEST_F(FrameBuilderTest, PassesBlendShapeZeroAsTheSwellOfItsInstance) {
    const Ref<SkinnedMeshRenderer> dress = world.CreateWith<SkinnedMeshRenderer>("Dress");
    dress->mesh = PrimitiveMesh::Capsule;
    dress->castShadow = false;
    // Weights are percentages: 50 becomes a swell of 0.5.
    dress->SetBlendShapeWeight(0, 50);
    dress->SetBlendShapeWeight(1, 100); // other slots do not swell
    Add(PrimitiveMesh::Capsule, none);
    const MeshBatch* batch = Find(builder.Build(540, 960), MeshShape::Capsule, Shading::Lit, Colour::White());
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->instances.size(), 2u) << "skinned and plain meshes of one look share a batch";
    // The sum holds whichever instance comes first: 0.5 for the dress plus 0 for the plain
    // capsule. If slot 1 counted as well, it would be larger.
    EXPECT_FLOAT_EQ(batch->instances[0].swell + batch->instances[1].swell, 0.5f);
}

TEST_F(FrameBuilderTest, CastsBlobShadowsOnlyUnderSmallObjectsAboveTheGround) {
    // Of these five only the first two get a shadow. The third differs from the first just in its
    // castShadow flag, the floor fails by its height, and the wall by its width of 10.
    Add(PrimitiveMesh::Sphere, red, {0, 1, 0}, true);
    Add(PrimitiveMesh::Sphere, red, {2, 6, 0}, true);
    Add(PrimitiveMesh::Sphere, red, {0, 1, 0}, false);
    Add(PrimitiveMesh::Box, red, {0, -0.5f, 0}, true); // a floor: its centre is below the ground
    Add(PrimitiveMesh::Box, red, {0, 1, 0}, true)->Node().SetLocalScale({10, 1, 1}); // a wall
    const RenderFrame& frame = builder.Build(540, 960);
    ASSERT_EQ(Count(frame, Shading::Shadow), 2u);
    const MeshBatch* shadows = nullptr;
    for (const MeshBatch& b : frame.batches)
        if (b.shading == Shading::Shadow) shadows = &b;
    ASSERT_EQ(shadows->shape, MeshShape::Disc);
    // Shadows come in the order of their casters, so the sphere at height 1 is first and the one
    // at height 6 second.
    const MeshInstance& low = shadows->instances[0];
    const MeshInstance& high = shadows->instances[1];
    // A shadow keeps its caster's x and z and takes the fixed ground height, whatever the caster's
    // own height.
    EXPECT_TRUE(Near(low.model.Column(3), {0, FrameBuilder::kShadowGroundY, 0}));
    EXPECT_TRUE(Near(high.model.Column(3), {2, FrameBuilder::kShadowGroundY, 0}));
    EXPECT_GT(low.colour.a, high.colour.a) << "higher objects cast fainter shadows";
    // kShadowAlpha is the upper limit, from which height only takes away.
    EXPECT_LE(low.colour.a, FrameBuilder::kShadowAlpha);
}

TEST_F(FrameBuilderTest, LaysPlainSpritesAsRoundMarksInTheirNodesPlane) {
    const Ref<SpriteRenderer> circle = world.CreateWith<SpriteRenderer>("Circle");
    circle->colour = {0, 1, 0, 0.8f};
    // Unequal sides make swapped axes show. The disc's radius of 0.5 stretches to 1 across the
    // width and 1.5 along the height, so from the centre (1, 1) the rim reaches x = 2 and z = 2.5.
    circle->size = {2, 3};
    circle->Node().SetPositionAndRotation({1, 0.02f, 1}, Quat::Euler(90, 0, 0)); // lying on the ground
    const MeshBatch* batch = Find(builder.Build(540, 960), MeshShape::Disc, Shading::Unlit, circle->colour);
    ASSERT_NE(batch, nullptr);
    const Mat4& m = batch->instances[0].model;
    // The disc's rim points (its XZ plane) land in the sprite's XY plane, here the ground.
    EXPECT_TRUE(Near(m.TransformPoint({0.5f, 0, 0}), {2, 0.02f, 1}, 1e-4f));
    // The 90 degree pitch turns the sprite's height from world Y to world Z, so this rim point
    // moves along z and stays at y = 0.02.
    EXPECT_TRUE(Near(m.TransformPoint({0, 0, 0.5f}), {1, 0.02f, 2.5f}, 1e-4f));
    // Two rim points would also fit a disc that is turned over, so its facing is checked
    // separately.
    EXPECT_GT(m.TransformDirection(Vec3::Up()).y, 0) << "the disc's upper face looks up";
}

TEST_F(FrameBuilderTest, DrawsTheParticlesOfPlayingSystemsTheSameWayEachTime) {
    SceneObject& holder = world.Create("Fx");
    // The object is inactive while the component is added and set up, because activating it with
    // playOnAwake still on would start the burst.
    holder.SetActive(false);
    const Ref<ParticleSystem> fx = holder.AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->burstCount = 12;
    fx->duration = 1;
    holder.SetActive(true);
    EXPECT_EQ(Count(builder.Build(540, 960), Shading::SoftDot), 0u);

    fx->Play();
    // A quarter of the one second duration: the particles have moved apart and are all still
    // alive.
    world.Frame(0.25f);
    std::vector<Vec3> first;
    for (const MeshBatch& b : builder.Build(540, 960).batches)
        if (b.shading == Shading::SoftDot)
            for (const MeshInstance& i : b.instances)
                first.push_back(i.model.Column(3));
    ASSERT_EQ(first.size(), 12u);
    // A new builder has no earlier frame to draw on and the world has not advanced, so equal
    // positions must come from the particle system's own state.
    FrameBuilder again;
    std::size_t same = 0;
    for (const MeshBatch& b : again.Build(540, 960).batches)
        if (b.shading == Shading::SoftDot)
            for (std::size_t i = 0; i < b.instances.size(); ++i)
                same += b.instances[i].model.Column(3) == first[i] ? 1 : 0;
    EXPECT_EQ(same, 12u);
    // Guards the comparison above, which would also succeed if all twelve particles sat in one
    // spot.
    EXPECT_GT((first[0] - first[1]).Magnitude(), 1e-3f) << "the particles spread";
}

TEST_F(FrameBuilderTest, StopsAllocatingOnceEveryBatchHasBeenSeen) {
    // Odd boxes are red and even ones blue, ten of each, and all ask for a shadow, so lit and
    // shadow batches are both covered.
    for (int i = 0; i < 20; ++i)
        Add(PrimitiveMesh::Box, i % 2 ? red : blue, {0, 1, 0}, true);
    const RenderFrame& frame = builder.Build(540, 960);
    // The address of each batch's storage stands in for counting allocations: a vector that was
    // given new storage would normally report another address.
    std::vector<const MeshInstance*> storage;
    for (const MeshBatch& b : frame.batches)
        storage.push_back(b.instances.data());
    // The scene has not changed, so this build needs no more room than the first and should fill
    // the same storage in the same batch order.
    builder.Build(540, 960);
    ASSERT_EQ(frame.batches.size(), storage.size());
    for (std::size_t i = 0; i < storage.size(); ++i)
        EXPECT_EQ(frame.batches[i].instances.data(), storage[i]) << "batch " << i;
}

TEST_F(FrameBuilderTest, DrawsNoSceneWithoutACamera) {
    Add(PrimitiveMesh::Box, red);
    // The fixture creates just one camera, so none is left once it is disabled. The box stays
    // enabled, which means the empty frame is due to the camera alone.
    Camera::Main()->SetEnabled(false);
    const RenderFrame& frame = builder.Build(540, 960);
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_EQ(frame.InstanceCount(), 0u);
}

TEST_F(FrameBuilderTest, DrawsMaterialTexturesOfTheContentOnceRead) {
    test::TempDataFolder content;
    std::filesystem::create_directories(content.path() / "textures");
    std::string error;
    // 4 x 2 pixels of four bytes make the 32 bytes, all of value 200.
    ASSERT_TRUE(ImageFile::SavePng(content.path() / "textures/Crate.png",
                                   {4, 2, std::vector<std::uint8_t>(32, 200), 1}, error))
        << error;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // database reads it. A file that exists but cannot be decoded gives a usable asset and a
    // warning, while a missing one throws.
    std::ofstream(content.path() / "textures/Broken.png") << "not an image";
    AssetDatabase db(content.path());
    red->texture = db.Get<Texture>("textures/Crate");
    blue->texture = db.Get<Texture>("textures/Broken");
    EXPECT_EQ(blue->texture, db.Get<Texture>("textures/Broken")) << "read and warned about once";
    EXPECT_THROW(db.Get<Texture>("textures/Missing"), ContentError);
    Add(PrimitiveMesh::Box, red);
    Add(PrimitiveMesh::Box, blue);
    // Two frames are built before the log is checked, so the single warning expected below has to
    // cover both.
    builder.Build(540, 960);
    const RenderFrame& frame = builder.Build(540, 960);

    const MeshBatch* crate = Find(frame, MeshShape::Box, Shading::Lit, red->colour);
    ASSERT_NE(crate, nullptr);
    // Texture 0 means none. This must hold before the registry lookup below, whose result is
    // dereferenced.
    ASSERT_NE(crate->texture, 0u);
    EXPECT_EQ(TextureRegistry::Instance().Find(crate->texture)->width, 4);
    EXPECT_EQ(Find(frame, MeshShape::Box, Shading::Lit, blue->colour)->texture, 0u) << "white in its place";
    const std::vector<std::string> warnings = world.log().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind from position 0 tests for a prefix, which leaves the rest of the message free to give
    // the reason.
    EXPECT_EQ(warnings[0].rfind("Texture could not be read: textures/Broken", 0), 0u) << warnings[0];
}

TEST_F(FrameBuilderTest, SetsWorldTextInItsNodesPlaneAroundItsPosition) {
    const std::filesystem::path fonts = test::SourceDir() / "content" / "fonts";
    // The font is looked for in the source tree; without it the test is skipped and does not fail.
    if (!std::filesystem::exists(fonts / "DejaVuSans.ttf")) GTEST_SKIP() << "no font in " << fonts;
    ASSERT_NE(world.UseFonts(fonts), nullptr);
    const Ref<WorldText> combo = world.CreateWith<WorldText>("Combo");
    combo->text = "+12";
    combo->fontSize = 0.9f;
    combo->Node().SetPosition({2, 3, 5});
    world.CreateWith<WorldText>("Hidden"); // no text, nothing drawn

    const WorldTriangles& text = builder.Build(540, 960).worldText;
    ASSERT_FALSE(text.vertices.empty());
    ASSERT_EQ(text.commands.size(), 1u);
    EXPECT_EQ(text.commands[0].texture, FontAtlas::Default()->Texture());
    // One command spans all the indices, so the object without text has added nothing.
    EXPECT_EQ(text.commands[0].indexCount, text.indices.size());
    // The bounds start from the first vertex, which exists because of the check for empty vertices
    // above.
    Vec3 lo = text.vertices[0].position, hi = lo;
    for (const Vertex3D& v : text.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 2, 0.1f) << "centred on its node";
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 3, 0.3f);
    // The font size is the height of a line in world units; the small extra allows for rounding.
    EXPECT_LE(hi.y - lo.y, 0.9f + 1e-4f) << "no taller than a line";
    // The node is not rotated, so the text lies flat at its z of 5, and both bounds must meet
    // there.
    EXPECT_FLOAT_EQ(lo.z, 5);
    EXPECT_FLOAT_EQ(hi.z, 5);
}
