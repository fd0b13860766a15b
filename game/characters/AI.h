#pragma once

#include "game/characters/Character.h"
#include "game/characters/NavPath.h"
#include "game/flow/CoreBehaviour.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "platform/core/Callback.h"
#include "platform/core/Vec3.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Ref.h"

// Drives a computer runner: collects the nearest waiting item or wanders near a spawner, then
// delivers at its team's drop zone once it has gathered the number of items it drew. It re-plans
// when its path is old, unusable or spoiled by another runner, and follows the path corner by corner
// through the runner's requested velocity.
class AI : public CoreBehaviour {
    RF_OBJECT(AI)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("character", character);
    }

    // Called by the core controller right after creating the runner, before its first frame.
    void InitAI(engine::Ref<ItemsController> itController, engine::Ref<DropZone> dZ);
    void Go();
    // Stops the AI and stands its runner still.
    void StopAI();

    void OnDropItem();
    void OnChangeNbrItem(int nbr);
    void ItemWasTaken(engine::Ref<ItemFood> disappearedItem);

    void SetNbrItemBeforeDrop();
    bool NeedDropItem() const;
    // The decision: where to go next.
    void UpdatePath();
    void ComputePath(engine::Vec3 targetPosition);
    // The nearest item waiting at a spawner; none when no spawner holds one.
    engine::Ref<ItemFood> GetNearestItemFood() const;

    void Start() override;
    void Update() override;

    engine::Ref<Character> character;

    NavPath navPath;
    bool isActif = false;
    engine::Ref<DropZone> dropZone;
    engine::Ref<ItemsController> itemsController;
    int nbrItemBeforeDrop = 0;
    int countItemPickup = 0; // items gained since the last delivery; losses do not lower it
    engine::Vec3 currentTarget;
    // The answer of the last path query, cleared for each new one so that its corners' storage is reused.
    engine::NavMeshPath path;

private:
    engine::Vec3 MoverPosition() const;
    engine::Vec3 DropPosition() const;
    engine::Vec3 RandomPositionNearSpawner() const;
    void SetRequestVelocity(engine::Vec3 velocity) const;
    void FollowPath();
    bool Unsticking();
    void WatchProgress(engine::Vec3 position);

    // A runner pressed against an obstacle's corner, off the middle of its surface, can be held there by
    // friction while its path runs along the obstacle: when it has not got anywhere for a while, it first
    // steps back onto the surface (or aside) for a moment.
    engine::Vec3 progressFrom_;
    float progressSince_ = 0;
    engine::Vec3 unstickDirection_;
    float unstickUntil_ = 0;
};
