#include "game/food/SpawnItem.h"

#include "game/food/ItemFood.h"
#include "game/food/ItemsController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(SpawnItem)

void SpawnItem::InitSpawner(engine::Ref<ItemsController> itController) {
    itemsController = itController;
    // Every normal spawner holds an item before play starts.
    if (!AlwaysSpawn) CreateRandomItem();
    SetNewTimeSpawnValue();
}

void SpawnItem::ActiveSpawner(bool active) {
    isActif = active;
    if (active && AlwaysSpawn) CreateRandomItem();
    if (!active) ShowCooldown(false);
}

void SpawnItem::CreateRandomItem() {
    if (!AlwaysSpawn) ShowCooldown(false);
    if (cooldown.alive()) cooldown->QuickResetToLevel(1, 1);
    const engine::Ref<ItemFood> item =
        engine::Scene::Instantiate(*GetCoreDef()->items.template_, &itemsController->dynamicCont->Node());
    item->Node().SetPosition(spawnPosition->Node().Position());
    curItem = item;
    item->InitItem(engine::Ref<SpawnItem>(this), AlwaysSpawn);
    itemsController->SpawnItem(item);
    // A fountain's wait runs from throw to throw, taken or not.
    if (AlwaysSpawn) LastChangeTime = engine::Time::Now();
    SetNewTimeSpawnValue();
}

void SpawnItem::SetNewTimeSpawnValue() {
    const ItemDef& items = GetCoreDef()->items;
    const float base = AlwaysSpawn ? items.timerSpawnItemAlways : items.timerSpawnItem;
    timeSpawn = base + engine::Random::Range(0.0f, items.timerSpawnItemRandomAdd);
}

void SpawnItem::DetachItem() {
    if (!AlwaysSpawn) {
        ShowCooldown(true);
        LastChangeTime = engine::Time::Now();
    }
    if (cooldown.alive()) cooldown->QuickResetToLevel(0, 1);
    curItem.Reset();
}

void SpawnItem::EnableVisualForNavMesh(bool actif) {
    if (visualForNavMesh.alive()) visualForNavMesh->SetActive(actif);
}

float SpawnItem::Duration() const {
    return engine::Time::Now() - LastChangeTime;
}

// Waits while inactive or while a normal spawner's item lies there; the gauge drains over the wait.
void SpawnItem::Update() {
    if (!isActif || (!AlwaysSpawn && curItem.alive())) return;
    const float elapsed = Duration();
    if (elapsed > timeSpawn) {
        CreateRandomItem();
        return;
    }
    if (cooldown.alive()) cooldown->SetTargetValue(1 - engine::Mathf::InverseLerp(0, timeSpawn, elapsed), 1);
}

// A spawner may be authored without a gauge: it spawns all the same.
void SpawnItem::ShowCooldown(bool show) {
    if (cooldown.alive()) cooldown->GetSceneObject().SetActive(show);
}
