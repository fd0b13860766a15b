#pragma once

#include <vector>

#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class ItemFood;
class Section;
class SpawnItem;

// The level's registry of spawners and live items, read by the AI to choose food. The spawner class
// is named ::SpawnItem inside this class, where SpawnItem names the registering operation.
class ItemsController : public engine::Component {
    RF_OBJECT(ItemsController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("dynamicCont", dynamicCont);
    }

    // Adopts the section's spawners and sets each of them up, in list order.
    void InitLevel(engine::Ref<Section> currentSection);
    void ActiveAllSpawner(bool actif);
    // Registers an item made by a spawner.
    void SpawnItem(engine::Ref<ItemFood> item);
    // The item starts to be eaten.
    void DeleteItem(engine::Ref<ItemFood> item);
    void ItemWasTaken(engine::Ref<ItemFood> itemFood);
    // Forgets the spawners and items; the objects themselves go with the level's clean-up.
    void Reset();

    engine::Ref<engine::SceneObject> dynamicCont; // parent of new items

    std::vector<engine::Ref<::SpawnItem>> AllSpawnItem;         // the current section's spawners
    std::vector<engine::Ref<ItemFood>> AllItems;                // made and not yet eaten, in creation order
    engine::Callback<engine::Ref<ItemFood>> OnItemWasTaken;     // a free item was picked up
    engine::Callback<engine::Ref<ItemFood>> OnItemDidDisappear; // an item left AllItems to be eaten

private:
    // The section whose spawner list was adopted. The registry and the section share that list, so
    // Reset empties the section's list too.
    engine::Ref<Section> adoptedSection_;
};
