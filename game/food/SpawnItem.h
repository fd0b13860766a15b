#pragma once

#include "game/flow/CoreBehaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/UI/UIIncrementableGauge.h"

class ItemFood;
class ItemsController;

// A food spawner of a section. A normal spawner holds one item at its spawn point and makes the next
// one a while after it was taken; a fountain (AlwaysSpawn) throws out a new item at every interval.
class SpawnItem : public CoreBehaviour {
    RF_OBJECT(SpawnItem)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("AlwaysSpawn", AlwaysSpawn);
        v("cooldown", cooldown);
        v("spawnPosition", spawnPosition);
        v("visualForNavMesh", visualForNavMesh);
    }

    // Set-up for a section: a normal spawner makes its first item at once.
    void InitSpawner(engine::Ref<ItemsController> itController);
    void ActiveSpawner(bool active);
    void CreateRandomItem();
    // Draws the length of the next wait.
    void SetNewTimeSpawnValue();
    // The present item was picked up: a normal spawner starts its wait.
    void DetachItem();
    // Shows or hides the visual that must stay out of the section's navigation bake; nothing
    // without one.
    void EnableVisualForNavMesh(bool actif);
    // Seconds since the current wait started.
    float Duration() const;

    void Update() override;

    bool AlwaysSpawn = false;                                // a fountain
    engine::Ref<Toolkit::UI::UIIncrementableGauge> cooldown; // refill gauge over the spawner
    engine::Ref<engine::SceneObject> spawnPosition;          // where new items appear
    engine::Ref<engine::SceneObject> visualForNavMesh;       // optional

    engine::Ref<ItemFood> curItem; // the item counted as present; none once taken
    float LastChangeTime = 0;      // s, game clock: start of the current wait
    engine::Ref<ItemsController> itemsController;
    bool isActif = false;
    float timeSpawn = 0; // s, length of the current wait

private:
    void ShowCooldown(bool show);
};
