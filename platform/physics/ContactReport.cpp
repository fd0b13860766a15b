#include "platform/physics/ContactReport.h"

#include "platform/core/Log.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Solid shapes count as touching within the engine's contact offset; triggers only when they meet.
constexpr float kContactOffset = 0.01f;

std::uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

Vec3 VelocityOf(const ColliderState& collider) {
    return collider.body ? collider.body->velocityAtStepStart : Vec3::Zero();
}

// Calls the hook on every component of the object, disabled ones included. A hook may destroy or
// deactivate anything, so the object and the other side are re-checked before each call.
template <class F>
void NotifyComponents(const Ref<SceneObject>& receiver, const Ref<Collider>& other, F&& hook) {
    for (std::size_t i = 0;; ++i) {
        SceneObject* object = receiver.TryGet();
        Collider* otherCollider = other.TryGet();
        if (!object || !otherCollider || !otherCollider->InPhysicsWorld()) return;
        if (i >= object->Components().size()) return;
        Component& component = *object->Components()[i];
        try {
            hook(component, *otherCollider);
        } catch (const std::exception& e) {
            Debug::LogException(e, &component);
        }
    }
}

Ref<SceneObject> BodyObjectOr(const Collider& collider) {
    const Ref<PhysicsBody> body = collider.AttachedBody();
    return Ref<SceneObject>(body.alive() ? &body->GetSceneObject() : &collider.GetSceneObject());
}

} // namespace

void ContactReport::Collect(btDispatcher& dispatcher) {
    touching_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        int deepest = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            if (deepest < 0 ||
                manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance())
                deepest = p;
        if (deepest < 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        const ColliderState* a = ColliderState::Of(*manifold.getBody0(), point.m_index0);
        const ColliderState* b = ColliderState::Of(*manifold.getBody1(), point.m_index1);
        if (!a || !b || a == b) continue;
        const float reach = a->IsTrigger() || b->IsTrigger() ? 0.0f : kContactOffset;
        if (point.getDistance() > reach) continue;
        touching_.push_back(
            {PairKey(a->Component().GetInstanceID(), b->Component().GetInstanceID()), m, deepest});
    }
    std::sort(touching_.begin(), touching_.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });

    // Both lists are sorted: one merge finds the pairs that were not touching after the last step.
    current_.clear();
    entries_.clear();
    auto before = previous_.begin();
    for (const Touch& touch : touching_) {
        if (!current_.empty() && current_.back() == touch.key) continue;
        current_.push_back(touch.key);
        while (before != previous_.end() && *before < touch.key)
            ++before;
        if (before == previous_.end() || *before != touch.key) AddEntry(dispatcher, touch);
    }
    std::swap(previous_, current_);
}

void ContactReport::AddEntry(btDispatcher& dispatcher, const Touch& touch) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(touch.manifold);
    const btManifoldPoint& point = manifold.getContactPoint(touch.point);
    const ColliderState& a = *ColliderState::Of(*manifold.getBody0(), point.m_index0);
    const ColliderState& b = *ColliderState::Of(*manifold.getBody1(), point.m_index1);
    Entry entry;
    entry.a = a.ComponentRef();
    entry.b = b.ComponentRef();
    entry.trigger = a.IsTrigger() || b.IsTrigger();
    entry.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    entry.normalTowardsA = FromBullet(point.m_normalWorldOnB); // Bullet's normal points from B to A
    entry.velocityA = VelocityOf(a);
    entry.velocityB = VelocityOf(b);
    entries_.push_back(entry);
}

void ContactReport::Deliver() {
    for (const Entry& entry : entries_) {
        Collider* a = entry.a.TryGet();
        Collider* b = entry.b.TryGet();
        if (!a || !b || !a->InPhysicsWorld() || !b->InPhysicsWorld()) continue;
        if (entry.trigger)
            SendTrigger(*a, *b);
        else
            SendCollision(*a, *b, entry, true);
        // The first side's hooks may have ended either collider.
        a = entry.a.TryGet();
        b = entry.b.TryGet();
        if (!a || !b) continue;
        if (entry.trigger)
            SendTrigger(*b, *a);
        else
            SendCollision(*b, *a, entry, false);
    }
    entries_.clear();
}

// A trigger tells its own object and its body's; a solid collider touching a trigger tells its
// body's object, or its own when it has no body.
void ContactReport::SendTrigger(Collider& side, Collider& other) {
    if (!side.InPhysicsWorld() || !other.InPhysicsWorld()) return;
    const Ref<Collider> otherRef(other);
    const Ref<SceneObject> own(side.GetSceneObject());
    const Ref<SceneObject> bodyObject = BodyObjectOr(side);
    const bool ownToo = side.isTrigger && bodyObject != own;
    const auto hook = [](Component& c, Collider& o) { c.OnTriggerEnter(o); };
    if (ownToo) NotifyComponents(own, otherRef, hook);
    NotifyComponents(bodyObject, otherRef, hook);
}

// Each side's body object (or the collider's own object without a body) hears of the other side.
void ContactReport::SendCollision(Collider& side, Collider& other, const Entry& entry, bool sideIsA) {
    if (!side.InPhysicsWorld() || !other.InPhysicsWorld()) return;
    Collision collision;
    collision.collider = Ref<Collider>(other);
    collision.body = other.AttachedBody();
    collision.sceneObject = BodyObjectOr(other);
    collision.relativeVelocity =
        sideIsA ? entry.velocityB - entry.velocityA : entry.velocityA - entry.velocityB;
    collision.point = entry.point;
    collision.normal = sideIsA ? entry.normalTowardsA : -entry.normalTowardsA;
    NotifyComponents(BodyObjectOr(side), collision.collider,
                     [&collision](Component& c, Collider&) { c.OnCollisionEnter(collision); });
}

} // namespace engine
