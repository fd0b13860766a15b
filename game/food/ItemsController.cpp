/*
 * Keeps the lists of spawners and live items in step with their events. An item enters AllItems
 * when a spawner makes it and leaves once its onDeleteItem fires; a pick-up is only passed on to
 * listeners and leaves the item listed.
 */
#include "game/food/ItemsController.h"

#include "game/food/ItemFood.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ItemsController)

void ItemsController::InitLevel(engine::Ref<Section> currentSection) {
    adoptedSection_ = currentSection;
    AllSpawnItem = currentSection->spawnItems;
    const engine::Ref<ItemsController> self(this);
    // A normal spawner calls back into SpawnItem during this loop, so dynamicCont must be set
    // before InitLevel.
    for (const engine::Ref<::SpawnItem>& spawner : AllSpawnItem)
        spawner->InitSpawner(self);
}

void ItemsController::ActiveAllSpawner(bool actif) {
    for (const engine::Ref<::SpawnItem>& spawner : AllSpawnItem)
        spawner->ActiveSpawner(actif);
}

void ItemsController::SpawnItem(engine::Ref<ItemFood> item) {
    AllItems.push_back(item);
    item->onDeleteItem.Add(*this, [this](engine::Ref<ItemFood> eaten) { DeleteItem(eaten); });
}

void ItemsController::DeleteItem(engine::Ref<ItemFood> item) {
    // Removed before the callback, so listeners find AllItems already without it.
    std::erase(AllItems, item);
    OnItemDidDisappear.Invoke(item);
}

void ItemsController::ItemWasTaken(engine::Ref<ItemFood> itemFood) {
    OnItemWasTaken.Invoke(itemFood);
}

void ItemsController::Reset() {
    if (adoptedSection_.alive()) adoptedSection_->spawnItems.clear();
    adoptedSection_.Reset();
    AllSpawnItem.clear();
    AllItems.clear();
}
