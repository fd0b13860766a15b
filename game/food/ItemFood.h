#pragma once

#include "game/flow/CoreBehaviour.h"
#include "game/food/MoveToPosition.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/core/Callback.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Character;
class Princess;
class SpawnItem;

// A burger of the arena. It lies free (at its spawner or where it was thrown), joins a runner's
// stack when touched, and ends flying into a princess's mouth, where it is destroyed.
class ItemFood : public CoreBehaviour {
    RF_OBJECT(ItemFood)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("goodFood", goodFood);
        v("cercleTeam", cercleTeam);
        v("body", body);
        v("collider", collider);
        v("moveToPosition", moveToPosition);
        v("anim", anim);
    }

    // Makes the item free: at rest where it stands, or thrown with a random impulse (rdmForce).
    // spawnItem is the spawner that counts it as its present item, none for a scattered item.
    void InitItem(engine::Ref<SpawnItem> spawnItem, bool rdmForce);
    // Hands the item to a runner; false while it is still protected.
    bool PickUpItem(engine::Ref<Character> character);
    void StretchSquash();
    // Starts the flight into p's mouth; the item is destroyed on arrival.
    void IsDrop(engine::Ref<Princess> p, float durationToDropAnim);
    void DestroyItem();
    void SetInvincible(float duration);
    bool IsVulnerable() const;
    // Seconds since the item was last thrown.
    float Duration() const;

    void Update() override;

    bool goodFood = true;                                 // eaten: +1, or -1 when false
    engine::Ref<engine::SpriteRenderer> cercleTeam;       // shown in the carrier's colour, hidden while free
    engine::Callback<engine::Ref<ItemFood>> onDeleteItem; // the flight into a mouth starts
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<engine::SceneObject> collider; // pick-up trigger volume, active only while free
    engine::Ref<MoveToPosition> moveToPosition;
    engine::Ref<engine::AnimationDriver> anim; // has the trigger "StretchSquash"

    engine::Ref<Character> curCharacter; // whose stack holds the item; none while free
    engine::Ref<SpawnItem> curSpawnItem; // the spawner still counting the item as present
    float LastChangeTime = 0;            // s, game clock: last throw
    float vulnerableTime = 0;            // s, game clock: no pick-up until the clock is past it
    bool needDisableBody = false;        // thrown once: the body freezes after a while
    int stretchSquash = 0;               // parameter id of "StretchSquash"

private:
    void ThrowRandomly();
    void ShowTeamCircle(bool show);
};
