#include "platform/render/Material.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RenderMaterial, LoadsItsColourAndTextureFromContent) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/render/fixtures");
    const Ref<Material> red = db.Get<Material>("materials/Red");
    ASSERT_TRUE(red.alive());
    EXPECT_EQ(red->colour, (Colour{1, 0x4D / 255.0f, 0x5A / 255.0f, 1}));
    EXPECT_EQ(red->texture, "");
    EXPECT_EQ(db.Get<Material>("materials/Crate")->texture, "textures/Crate");
}

TEST(RenderMaterial, IsSharedByTheRenderersOfEveryInstance) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/render/fixtures");
    const SceneObject& crate = db.LoadTemplate("templates/Crate");
    const SceneObject& a = Scene::Instantiate(crate);
    const SceneObject& b = Scene::Instantiate(crate);

    const Ref<MeshRenderer> box = a.GetComponent<MeshRenderer>();
    EXPECT_EQ(box->mesh, PrimitiveMesh::Box);
    EXPECT_FALSE(box->castShadow);
    EXPECT_EQ(box->material, db.Get<Material>("materials/Crate"));
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->material, box->material);
    EXPECT_FLOAT_EQ(box->material->colour.a, 128.0f / 255.0f);

    const Ref<MeshRenderer> tag = a.Node().Child(0).GetSceneObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(tag.As<SkinnedMeshRenderer>().alive()) << "a skinned mesh is found as a mesh renderer";
    EXPECT_EQ(tag->mesh, PrimitiveMesh::Capsule);
    EXPECT_TRUE(tag->castShadow);
    EXPECT_EQ(tag->material, db.Get<Material>("materials/Red"));
}
