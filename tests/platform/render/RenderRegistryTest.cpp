/*
 * Checks which render components the registry's static lists hold, and when they enter and leave.
 * The lists outlive a single test, so the tests take sizes first and compare against them instead
 * of expecting fixed counts. A component counts while it is enabled on an object that is active in
 * a living scene; disabling it, deactivating a parent, destroying it or ending the scene takes it
 * out again. Components on objects outside a scene stay unlisted.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Linear search by Ref equality, so it asks whether this very component is listed, whereas a size
// check alone could be satisfied by another one.
template <class T>
bool Listed(const RenderList<T>& list, const Ref<T>& c) {
    for (const Ref<T>& item : list.Items())
        if (item == c) return true;
    return false;
}

} // namespace

TEST(RenderRegistry, ListsAMeshRendererWhileItIsEnabledOnAnActiveObject) {
    test::TestWorld world;
    RenderList<MeshRenderer>& meshes = RenderRegistry::Meshes();
    const std::size_t before = meshes.Size();
    SceneObject& parent = world.Create("Parent");
    const Ref<MeshRenderer> box = world.CreateWith<MeshRenderer>("Box", &parent.Node());
    const Ref<MeshRenderer> other = world.CreateWith<MeshRenderer>("Other");
    EXPECT_TRUE(Listed(meshes, box));
    EXPECT_EQ(meshes.Size(), before + 2);

    const struct {
        const char* what;
        std::function<void()> act;
        bool listed;
    } steps[] = {
        {"disabled", [&] { box->SetEnabled(false); }, false},
        {"enabled again", [&] { box->SetEnabled(true); }, true},
        {"parent deactivated", [&] { parent.SetActive(false); }, false},
        {"parent active again", [&] { parent.SetActive(true); }, true},
        {"destroyed at the end of the frame",
         [&] {
             Scene::Destroy(box->GetSceneObject());
             // Destroy leaves the object working until a frame ends, so the list can be checked
             // for the loss only after this frame has run.
             world.Frame();
         },
         false},
    };
    // The steps build on one another: "enabled again" undoes "disabled", and the parent steps find
    // the box enabled, so a changed order would need new expected values.
    for (const auto& s : steps) {
        s.act();
        // The alive test comes first and makes the last step false by itself; the size check after
        // the loop is what shows that the destroyed box really left the list.
        EXPECT_EQ(box.alive() && Listed(meshes, box), s.listed) << s.what;
        EXPECT_TRUE(Listed(meshes, other)) << "the other renderer stays through: " << s.what;
    }
    // One entry more than at the start: "Other" remains and "Box" is gone, with no stale entry
    // left behind.
    EXPECT_EQ(meshes.Size(), before + 1);
}

TEST(RenderRegistry, KeepsEachKindInItsOwnListAndTemplatesOutOfIt) {
    test::TestWorld world;
    const struct {
        const char* kind;
        std::function<std::size_t()> size;
        std::function<void(SceneObject&)> add;
    } kinds[] = {
        {"mesh", [] { return RenderRegistry::Meshes().Size(); },
         [](SceneObject& o) { o.AddComponent<MeshRenderer>(); }},
        {"skinned mesh", [] { return RenderRegistry::SkinnedMeshes().Size(); },
         [](SceneObject& o) { o.AddComponent<SkinnedMeshRenderer>(); }},
        {"sprite", [] { return RenderRegistry::Sprites().Size(); },
         [](SceneObject& o) { o.AddComponent<SpriteRenderer>(); }},
        {"particles", [] { return RenderRegistry::Particles().Size(); },
         [](SceneObject& o) { o.AddComponent<ParticleSystem>(); }},
        {"text", [] { return RenderRegistry::Texts().Size(); },
         [](SceneObject& o) { o.AddComponent<WorldText>(); }},
    };
    for (const auto& k : kinds) {
        // Sizes are taken afresh in each pass, because the objects made in earlier passes stay in
        // the world and still count.
        std::size_t sizes[std::size(kinds)];
        for (std::size_t i = 0; i < std::size(kinds); ++i)
            sizes[i] = kinds[i].size();
        // This object belongs to no scene. If its component were listed too, the matching list
        // would grow by 2 in this pass instead of by 1.
        SceneObject detached("Template");
        k.add(detached);
        k.add(world.Create(k.kind));
        // k refers to an element of the array itself, so comparing addresses picks out the one
        // list that should have grown; the other four must keep their size.
        for (std::size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(kinds[i].size(), sizes[i] + (&kinds[i] == &k ? 1 : 0))
                << k.kind << " in the " << kinds[i].kind << " list";
    }
}

TEST(RenderRegistry, EmptiesWhenTheSceneGoes) {
    const std::size_t before = RenderRegistry::Meshes().Size() + RenderRegistry::Particles().Size();
    {
        // The inner block ends the world before the last comparison, so both components have to
        // leave their lists through the scene's destruction.
        test::TestWorld world;
        world.CreateWith<MeshRenderer>("Box");
        world.CreateWith<ParticleSystem>("Fx");
    }
    EXPECT_EQ(RenderRegistry::Meshes().Size() + RenderRegistry::Particles().Size(), before);
}
