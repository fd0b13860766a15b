/*
 * Applies an explosion to physics bodies and optionally plays an effect. The two public methods
 * differ in how they find bodies, by a sphere query or by walking a hierarchy, and both hand each
 * body to Push, which applies the shared force settings.
 */
#include "game/princess/ExplosionDef.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <vector>

RF_OBJECT_IMPL(ExplosionDef)

void ExplosionDef::ExplodeAt(engine::Vec3 explosionPos, engine::Ref<engine::SceneObject> parent,
                             engine::Ref<Toolkit::FX> explosionOverride, bool showFx) const {
    // Without a current scene the push is skipped, but the effect below is still attempted.
    if (engine::Scene* scene = engine::Scene::Current()) {
        std::vector<engine::Ref<engine::Collider>> colliders;
        engine::PhysicsWorld::Of(*scene).OverlapSphere(explosionPos, explosionRadius, colliders);
        for (const engine::Ref<engine::Collider>& collider : colliders) {
            // Only a body on the collider's own object: a piece of a compound body is skipped.
            if (const engine::Ref<engine::PhysicsBody> body = collider->GetComponent<engine::PhysicsBody>();
                body.alive())
                Push(*body, explosionPos);
        }
    }
    if (!showFx) return;
    const engine::Ref<Toolkit::FX> fx = explosionOverride.alive() ? explosionOverride : explosionFx;
    if (!fx.alive()) return;
    // A missing parent, or one at the root, leaves otherParent empty.
    const engine::SceneNode* grandParent = parent.alive() ? parent->Node().Parent() : nullptr;
    const engine::Ref<engine::SceneObject> otherParent =
        grandParent ? engine::Ref<engine::SceneObject>(grandParent->GetSceneObject()) : nullptr;
    const engine::Ref<Toolkit::FX> instance = fx->PlayInstance(parent, otherParent);
    // Placed in world space after the instance exists, so the parent's own position does not shift
    // the effect.
    instance->Node().SetPosition(explosionPos);
}

void ExplosionDef::ExplodeRigidbodies(engine::Vec3 explosionPos, engine::Ref<engine::SceneObject> bodyParent,
                                      engine::Ref<engine::SceneObject>) const {
    // Requires a set bodyParent; explosionRadius plays no part in choosing the bodies.
    for (const engine::Ref<engine::PhysicsBody>& body :
         bodyParent->GetComponentsInChildren<engine::PhysicsBody>())
        Push(*body, explosionPos);
}

void ExplosionDef::Push(engine::PhysicsBody& body, engine::Vec3 explosionPos) const {
    // A radius of 0 stands for no falloff, so distance does not weaken the push.
    const float falloffRadius = explosionReduceWithDist ? explosionRadius : 0.0f;
    body.AddExplosionForce(explosionForce, explosionPos, falloffRadius, explosionDy,
                           engine::ForceMode::Impulse);
    body.AddRelativeTorque(addTorque, engine::ForceMode::Impulse);
}
