#pragma once

#include <string>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "tests/support/TestWorld.h"

namespace test {

// Records the trigger and collision entries its object receives, as the other collider's object name.
class ContactLog : public engine::Component {
    RF_OBJECT(ContactLog)

public:
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    std::vector<engine::Collision> details;

    void OnTriggerEnter(engine::Collider& other) override { triggers.push_back(other.GetName()); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        collisions.push_back(collision.collider->GetName());
        details.push_back(collision);
    }
};

// A box collider of `size` on a new root object at `position`.
engine::Ref<engine::BoxCollider> AddBox(TestWorld& world, const std::string& name, engine::Vec3 position,
                                        engine::Vec3 size = {1, 1, 1});
// The same with a body on the object (gravity off unless asked).
engine::Ref<engine::PhysicsBody> AddBoxBody(TestWorld& world, const std::string& name, engine::Vec3 position,
                                            engine::Vec3 size = {1, 1, 1}, bool gravity = false);
// A 40 × 40 static floor whose top is at y = 0.
engine::Ref<engine::BoxCollider> AddFloor(TestWorld& world);

engine::PhysicsWorld& Physics(TestWorld& world);

} // namespace test
