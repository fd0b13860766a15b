/*
 * Loads materials from content folders and checks their colour, their texture and who shares them.
 * An AssetDatabase returns the same asset each time a name is asked for, and templates
 * instantiated from it point at that asset, so the tests compare Refs for identity as well as
 * values. One test reads the checked-in fixtures and also writes a small content folder of its
 * own.
 */
#include "platform/render/Material.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

TEST(RenderMaterial, LoadsItsColourAndTextureFromContent) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/render/fixtures");
    const Ref<Material> red = db.Get<Material>("materials/Red");
    ASSERT_TRUE(red.alive());
    // Colours are authored as bytes and stored as fractions: 0x4D is 77, and 77 / 255 is about
    // 0.302.
    EXPECT_EQ(red->colour, (Colour{1, 0x4D / 255.0f, 0x5A / 255.0f, 1}));
    // A material that names no texture leaves the Ref unset.
    EXPECT_FALSE(red->texture.IsSet());

    // The texture is an asset of the content like any other, found with or without its extension.
    const test::TempDataFolder content;
    std::filesystem::create_directories(content.path() / "materials");
    std::filesystem::create_directories(content.path() / "textures");
    // The texture is named without its extension and still has to lead to Crate.png, written
    // below.
    std::ofstream(content.path() / "materials/Crate.json")
        << R"({ "type": "Material", "texture": "@textures/Crate" })";
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(content.path() / "textures/Crate.png",
                                   {4, 2, std::vector<std::uint8_t>(32, 200), 1}, error))
        << error;
    AssetDatabase own(content.path());
    const Ref<Texture> texture = own.Get<Material>("materials/Crate")->texture;
    ASSERT_TRUE(texture.alive());
    EXPECT_EQ(texture, own.Get<Texture>("textures/Crate")) << "one asset, read once";
    // The width of 4 can only come from the PNG written above, so the file was really decoded and
    // registered.
    EXPECT_EQ(TextureRegistry::Instance().Find(texture->Id())->width, 4);
}

TEST(RenderMaterial, IsSharedByTheRenderersOfEveryInstance) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/render/fixtures");
    const SceneObject& crate = db.LoadTemplate("templates/Crate");
    // Two instances of one template, to compare what they share.
    const SceneObject& a = Scene::Instantiate(crate);
    const SceneObject& b = Scene::Instantiate(crate);

    const Ref<MeshRenderer> box = a.GetComponent<MeshRenderer>();
    EXPECT_EQ(box->mesh, PrimitiveMesh::Box);
    EXPECT_FALSE(box->castShadow);
    // The renderer points at the database's own material and not at a copy, so a change to that
    // material shows on every instance.
    EXPECT_EQ(box->material, db.Get<Material>("materials/Crate"));
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->material, box->material);
    // The authored alpha byte of 128 becomes about 0.502, so this material is see-through.
    EXPECT_FLOAT_EQ(box->material->colour.a, 128.0f / 255.0f);

    // The child is asked for its renderer by the base type; the cast on the next line shows that
    // the component found is the derived one.
    const Ref<MeshRenderer> tag = a.Node().Child(0).GetSceneObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(tag.As<SkinnedMeshRenderer>().alive()) << "a skinned mesh is found as a mesh renderer";
    EXPECT_EQ(tag->mesh, PrimitiveMesh::Capsule);
    EXPECT_TRUE(tag->castShadow);
    EXPECT_EQ(tag->material, db.Get<Material>("materials/Red"));
}
