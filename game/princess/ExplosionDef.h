#pragma once

#include "platform/assets/DefinitionAsset.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/Effects/FX.h"

// An explosion that pushes every body around a point (podium pieces, runners and food alike) and
// shows an effect there.
class ExplosionDef : public engine::DefinitionAsset {
    RF_OBJECT(ExplosionDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("explosionFx", explosionFx);
        v("explosionRadius", explosionRadius);
        v("explosionForce", explosionForce);
        v("explosionDy", explosionDy);
        v("addTorque", addTorque);
        v("explosionReduceWithDist", explosionReduceWithDist);
    }

    // Pushes the body of every collider that meets the sphere around explosionPos (a body is pushed
    // once per such collider), then, when showFx, plays explosionOverride or else explosionFx under
    // parent's parent, placed at explosionPos.
    void ExplodeAt(engine::Vec3 explosionPos, engine::Ref<engine::SceneObject> parent,
                   engine::Ref<Toolkit::FX> explosionOverride, bool showFx) const;
    // Pushes every body on bodyParent and its active descendants, wherever they are; no effect.
    void ExplodeRigidbodies(engine::Vec3 explosionPos, engine::Ref<engine::SceneObject> bodyParent,
                            engine::Ref<engine::SceneObject> parent) const;

    engine::Ref<Toolkit::FX> explosionFx; // optional
    float explosionRadius = 0;            // world units; also the falloff radius when it applies
    float explosionForce = 0;             // impulse, N·s
    float explosionDy = 0;                // the push comes from this far below the centre
    engine::Vec3 addTorque;               // angular impulse in each body's own axes
    bool explosionReduceWithDist = false; // false: the whole sphere gets the full push

private:
    void Push(engine::PhysicsBody& body, engine::Vec3 explosionPos) const;
};
