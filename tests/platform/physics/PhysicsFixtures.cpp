/*
 * Builds the objects the physics tests share: a box collider on a new object, the same with a
 * body, and a floor. AddBoxBody and AddFloor both go through AddBox, so a box is placed and sized
 * in one place.
 */
#include "tests/platform/physics/PhysicsFixtures.h"

#include "platform/scene/TypeInfoImpl.h"

namespace test {

using engine::Vec3;

RF_OBJECT_IMPL(ContactLog)

engine::Ref<engine::BoxCollider> AddBox(TestWorld& world, const std::string& name, Vec3 position, Vec3 size) {
    engine::SceneObject& object = world.Create(name);
    object.Node().SetPosition(position);
    const engine::Ref<engine::BoxCollider> box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
}

engine::Ref<engine::PhysicsBody> AddBoxBody(TestWorld& world, const std::string& name, Vec3 position,
                                            Vec3 size, bool gravity) {
    const engine::Ref<engine::BoxCollider> box = AddBox(world, name, position, size);
    // The collider is there before the body, which therefore has to take over an existing one.
    const engine::Ref<engine::PhysicsBody> body = box->GetSceneObject().AddComponent<engine::PhysicsBody>();
    body->useGravity = gravity;
    return body;
}

engine::Ref<engine::BoxCollider> AddFloor(TestWorld& world) {
    return AddBox(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
}

engine::PhysicsWorld& Physics(TestWorld& world) {
    return engine::PhysicsWorld::Of(world.scene());
}

} // namespace test
