/*
 * Checks that a SortingLayer component passes its layer name and order to the mesh renderer beside
 * it, and that the draw order follows. Sorted authors a box and instantiates it, which hands the
 * values over; SortedDrawsLast then builds a frame and looks at which box is drawn last. The tests
 * compare it with a plain box that keeps the default sorting.
 */
#include "toolkit/Effects/SortingLayer.h"

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// Two see-through boxes on the default layer; the second one has its sorting set by a SortingLayer.
class SortingLayerTest : public ::testing::Test {
protected:
    SortingLayerTest() {
        world.CreateWith<Camera>("Camera")->Node().SetPositionAndRotation({0, 10, -10},
                                                                          Quat::Euler(45, 0, 0));
        // Half alpha makes the boxes see-through; the differing colours are how SortedDrawsLast
        // tells them apart.
        first->colour = {1, 0, 0, 0.5f};
        second->colour = {0, 0, 1, 0.5f};
        // Neither box is ever moved, so they share one place and distance from the camera cannot
        // settle their order; only the sorting can.
        plain = world.CreateWith<MeshRenderer>("Plain");
        plain->mesh = PrimitiveMesh::Box;
        plain->material = Ref<Material>(first.get());
    }

    // A box with a SortingLayer as authored, brought to life by instantiating it.
    Ref<Toolkit::SortingLayer> Sorted(const char* layer, int order) {
        templ = std::make_unique<SceneObject>("Sorted");
        const Ref<MeshRenderer> r = templ->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Box;
        r->material = Ref<Material>(second.get());
        const Ref<Toolkit::SortingLayer> s = templ->AddComponent<Toolkit::SortingLayer>();
        s->SortingLayerName = layer;
        s->SortingOrder = order;
        // The fields have to be set before this call, because the copy hands them to its renderer
        // as it is created.
        return Scene::Instantiate(*s);
    }

    // True when the sorted box draws after the plain one.
    bool SortedDrawsLast() {
        // drawOrder holds indices into batches from first drawn to last, so its back names the
        // batch drawn on top.
        const RenderFrame& frame = builder.Build(540, 960);
        return !frame.drawOrder.empty() &&
               frame.batches[frame.drawOrder.back()].instances[0].colour == second->colour;
    }

    test::TestWorld world;
    std::unique_ptr<Material> first = std::make_unique<Material>();
    std::unique_ptr<Material> second = std::make_unique<Material>();
    Ref<MeshRenderer> plain;
    std::unique_ptr<SceneObject> templ;
    FrameBuilder builder;
};

} // namespace

TEST_F(SortingLayerTest, HandsItsLayerAndOrderToTheMeshOnCreation) {
    // Order 7 alone would put the box last; the layer has to win over it.
    const Ref<Toolkit::SortingLayer> sorted = Sorted("Background", 7);
    const Ref<MeshRenderer> renderer = sorted->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->SortingLayerName(), "Background");
    EXPECT_EQ(renderer->SortingOrder(), 7);
    EXPECT_FALSE(SortedDrawsLast()) << "an earlier layer draws first, whatever its order";
}

TEST_F(SortingLayerTest, EveryEditReachesTheMeshAtOnce) {
    const Ref<Toolkit::SortingLayer> sorted = Sorted("Default", -1);
    EXPECT_FALSE(SortedDrawsLast());
    sorted->SetSortingOrder(1);
    EXPECT_TRUE(SortedDrawsLast()) << "a higher order on the same layer draws later";
    // Back to the order that drew first, so only the change of layer can move the box last.
    sorted->SetSortingOrder(-1);
    sorted->SetSortingLayerName("Overlay");
    EXPECT_TRUE(SortedDrawsLast()) << "a later layer draws later";
    EXPECT_EQ(sorted->GetComponent<MeshRenderer>()->SortingLayerName(), "Overlay");
}
