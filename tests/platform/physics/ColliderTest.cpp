/*
 * Checks the geometry that colliders hand to others: world triangles with their winding, closest
 * points, the effect of scale, the body a collider belongs to and the fields it exposes. Shapes
 * supplies one table of convex shapes to both the winding test and the closest-point test.
 * TrianglesOf collects a collider's output, and Normal and Centroid then read it three indices at
 * a time. Expected values are worked out by hand from positions, sizes and scales.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/physics/PhysicsFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every three consecutive indices form one triangle, and they point into vertices.
struct Triangles {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

Triangles TrianglesOf(const Collider& collider) {
    Triangles t;
    // With this extra vertex at position 0, a collider that numbered its own vertices from 0 would
    // refer to it, and the index checks in the tests would fail.
    t.vertices.push_back({99, 99, 99}); // indices must count from the start of the list
    collider.AppendWorldTriangles(t.vertices, t.indices);
    return t;
}

Vec3 Normal(const Triangles& t, std::size_t first) {
    const Vec3 a = t.vertices[t.indices[first]], b = t.vertices[t.indices[first + 1]],
               c = t.vertices[t.indices[first + 2]];
    // The result is not normalised: its length is twice the triangle's area, and its direction
    // follows the winding. Swapping two corners flips the sign.
    return Vec3::Cross(b - a, c - a);
}

Vec3 Centroid(const Triangles& t, std::size_t first) {
    return (t.vertices[t.indices[first]] + t.vertices[t.indices[first + 1]] +
            t.vertices[t.indices[first + 2]]) /
           3.0f;
}

// Each shape on a node at (1, 2, 3): a point it encloses and a point of its surface.
struct Shape {
    const char* what;
    std::function<Ref<Collider>(SceneObject&)> add;
    Vec3 inside;  // world space
    Vec3 surface; // a world point on the surface
};

std::vector<Shape> Shapes() {
    // All three surface points lie 0.5 above the enclosed point: half the box's height, or the
    // radius of the round shapes.
    return {
        {"box",
         [](SceneObject& o) {
             const Ref<BoxCollider> box = o.AddComponent<BoxCollider>();
             box->size = {2, 1, 1};
             return Ref<Collider>(box);
         },
         {1, 2, 3},
         {1, 2.5f, 3}},
        {"sphere",
         [](SceneObject& o) { return Ref<Collider>(o.AddComponent<SphereCollider>()); },
         {1, 2, 3},
         {1, 2.5f, 3}},
        {"capsule along z",
         [](SceneObject& o) {
             const Ref<CapsuleCollider> capsule = o.AddComponent<CapsuleCollider>();
             // Direction 2 lays the capsule along z, and the centre offset moves its middle from
             // (1, 2, 3) to (1, 2, 4). Were it standing along y, its top would be at y = 3 instead
             // of 2.5, so the surface point also checks the direction.
             capsule->direction = 2;
             capsule->center = {0, 0, 1};
             return Ref<Collider>(capsule);
         },
         {1, 2, 4},
         {1, 2.5f, 4}},
    };
}

} // namespace

TEST(Collider, EveryShapesTrianglesFaceOutwards) {
    for (const Shape& shape : Shapes()) {
        test::TestWorld world;
        SceneObject& object = world.Create("Shape");
        object.Node().SetPosition({1, 2, 3});
        const Ref<Collider> collider = shape.add(object);
        const Triangles t = TrianglesOf(*collider);
        // Without this check an empty list would skip the loop and leave the outward test with
        // nothing to prove.
        ASSERT_FALSE(t.indices.empty()) << shape.what;
        ASSERT_EQ(t.indices.size() % 3, 0u) << shape.what;
        bool facesUp = false;
        for (std::size_t i = 0; i < t.indices.size(); i += 3) {
            ASSERT_GE(t.indices[i], 1) << shape.what;
            const Vec3 n = Normal(t, i);
            // For a convex shape, the vector from an enclosed point to a triangle's centre leaves
            // through that triangle, so a positive dot product means the normal points outwards.
            EXPECT_GT(Vec3::Dot(n, Centroid(t, i) - shape.inside), 0.0f)
                << shape.what << " triangle " << i / 3;
            // A threshold of 0.95 accepts normals within about 18 degrees of straight up, which
            // leaves room for the flat facets that approximate a round top.
            facesUp = facesUp || n.Normalized().y > 0.95f;
        }
        EXPECT_TRUE(facesUp) << shape.what << ": its top faces +y";
    }
}

TEST(Collider, ABoxTopFaceIsWoundUpwardsWhateverTheScale) {
    test::TestWorld world;
    SceneObject& object = world.Create("Slab");
    object.Node().SetLocalScale({-2, 1, 3}); // a mirror keeps the box's faces outward
    const Ref<BoxCollider> box = object.AddComponent<BoxCollider>();
    const Triangles t = TrianglesOf(*box);
    // Six faces of two triangles with three indices each make 36.
    ASSERT_EQ(t.indices.size(), 36u);
    float topArea = 0;
    for (std::size_t i = 0; i < t.indices.size(); i += 3) {
        EXPECT_GT(Vec3::Dot(Normal(t, i), Centroid(t, i)), 0.0f);
        // The top lies at y = 0.5, while triangles on the side faces have their centres at about
        // 0.17 above or below zero, so 0.49 picks out the top alone. Half of each normal's y is
        // the signed area: two triangles of 3 give 2 · 3 = 6, and one wound downwards would
        // subtract.
        if (Centroid(t, i).y > 0.49f) topArea += Normal(t, i).y / 2;
    }
    EXPECT_NEAR(topArea, 6.0f, 1e-4f);
}

TEST(Collider, AMeshKeepsItsOwnWindingAndIndicesAreAbsolute) {
    test::TestWorld world;
    SceneObject& object = world.Create("Ground");
    object.Node().SetPosition({0, 1, 0});
    const Ref<MeshCollider> mesh = object.AddComponent<MeshCollider>();
    // The corners run so that (0, 0, 1) × (1, 0, 0) gives (0, 1, 0), an upward normal. The extra
    // vertex in the list shifts the indices 0, 1, 2 to 1, 2, 3, and entry 2 is the mesh's second
    // corner raised by the node's y of 1.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->triangles = {0, 1, 2};
    const Triangles t = TrianglesOf(*mesh);
    ASSERT_THAT(t.indices, ::testing::ElementsAre(1, 2, 3));
    EXPECT_TRUE(Near(t.vertices[2], {0, 1, 1}));
    EXPECT_GT(Normal(t, 0).y, 0.0f);
}

TEST(Collider, TheClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    for (const Shape& shape : Shapes()) {
        test::TestWorld world;
        SceneObject& object = world.Create("Shape");
        object.Node().SetPosition({1, 2, 3});
        const Ref<Collider> collider = shape.add(object);
        EXPECT_TRUE(Near(collider->ClosestPoint(shape.inside), shape.inside)) << shape.what;
        // The query starts 5 straight above the surface point, so the nearest place on the shape
        // is that point itself.
        EXPECT_TRUE(Near(collider->ClosestPoint(shape.surface + Vec3{0, 5, 0}), shape.surface, 1e-5f))
            << shape.what;
    }
}

TEST(Collider, ACapsuleIsMeasuredFromEndToEndAndScaled) {
    test::TestWorld world;
    SceneObject& object = world.Create("Capsule");
    // Three different factors show which axis drives what: y scales the height to 6, so the end is
    // at 3, and the radius takes the 2 of x rather than the 1 of z.
    object.Node().SetLocalScale({2, 3, 1});
    const Ref<CapsuleCollider> capsule =
        object.AddComponent<CapsuleCollider>();                             // radius 0.5, height 2, along y
    EXPECT_TRUE(Near(capsule->ClosestPoint({0, 10, 0}), {0, 3, 0}, 1e-5f)); // height 2 · 3
    EXPECT_TRUE(Near(capsule->ClosestPoint({10, 0, 0}), {1, 0, 0}, 1e-5f)); // radius 0.5 · 2
    std::vector<Ref<Collider>> found;
    // The probe's lower edge is at 2.95, just inside the capsule's end at 3. The second probe
    // stops at 3.05 and misses. Expecting an empty list there also means that each query replaces
    // the earlier results.
    test::Physics(world).OverlapSphere({0, 3.05f, 0}, 0.1f, found);
    EXPECT_EQ(found.size(), 1u);
    test::Physics(world).OverlapSphere({0, 3.15f, 0}, 0.1f, found);
    EXPECT_TRUE(found.empty());
}

TEST(Collider, ItsAttachedBodyIsTheNearestOneUpTheHierarchy) {
    test::TestWorld world;
    SceneObject& cart = world.Create("Cart");
    const Ref<PhysicsBody> body = cart.AddComponent<PhysicsBody>();
    SceneObject& wheel = world.Create("Wheel", &cart.Node());
    const Ref<SphereCollider> tyre = wheel.AddComponent<SphereCollider>();
    // The crate has a body of its own under the cart's, so the search must stop at the nearest one
    // instead of the topmost. The wheel has none and reaches the cart.
    SceneObject& crate = world.Create("Crate", &cart.Node());
    const Ref<PhysicsBody> crateBody = crate.AddComponent<PhysicsBody>();
    const Ref<BoxCollider> crateBox = crate.AddComponent<BoxCollider>();
    const Ref<BoxCollider> ground = test::AddBox(world, "Ground", {0, -5, 0});
    EXPECT_TRUE(tyre->AttachedBody() == body);
    EXPECT_TRUE(crateBox->AttachedBody() == crateBody);
    EXPECT_FALSE(ground->AttachedBody().alive());

    // This object is constructed directly and belongs to no world. Its body is still found through
    // the components, although the collider has not joined a physics world.
    SceneObject templ("Template");
    const Ref<PhysicsBody> templBody = templ.AddComponent<PhysicsBody>();
    const Ref<BoxCollider> templBox = templ.AddComponent<BoxCollider>();
    EXPECT_TRUE(templBox->AttachedBody() == templBody);
    EXPECT_FALSE(templBox->InPhysicsWorld());
}

TEST(Collider, ContentNamesItsShapesAndTheBodysFields) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "center", "vertices", "triangles"}},
        {"PhysicsBody",
         {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "collisionDetectionMode",
          "constraints"}},
    };
    test::TestWorld world;
    for (const auto& c : cases) {
        const TypeInfo* type = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // The object is created without a scene object around it, which is enough for visiting
        // fields, and the unique_ptr frees it after each case.
        const std::unique_ptr<Object> object = type->create();
        std::vector<FieldAccess> fields;
        FieldCollector collector(fields);
        type->visitFields(*object, collector);
        std::vector<std::string> names;
        for (const FieldAccess& f : fields)
            names.push_back(f.name);
        // Comparing whole vectors checks order and count too, so a new field has to be added to
        // the table.
        EXPECT_EQ(names, c.fields) << c.type;
    }
    EXPECT_EQ(EnumNames<CollisionDetectionMode>::entries[2].name, "ContinuousDynamic");
}
