/*
 * On Start, copies a food template into the level's dynamic container, places it at the spot and
 * hands it to the level's item registry. The registry is found by climbing to the root of the
 * hierarchy and searching down from there. Without a template, or without a live registry and
 * container, nothing is made.
 */
#include "game/food/FoodSpot.h"

#include "game/food/ItemFood.h"
#include "game/food/ItemsController.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(FoodSpot)

namespace {

// The level's registry, anywhere in the game's hierarchy: the section lies under the level's dynamic
// container, beside the core objects.
engine::Ref<ItemsController> FindItemsController(engine::SceneObject& from) {
    engine::SceneNode* top = &from.Node();
    while (top->Parent() != nullptr)
        top = top->Parent();
    return top->GetSceneObject().GetComponentInChildren<ItemsController>(true);
}

} // namespace

void FoodSpot::Start() {
    if (!template_.alive()) return;
    const engine::Ref<ItemsController> items = FindItemsController(GetSceneObject());
    if (!items.alive() || !items->dynamicCont.alive()) {
        engine::Debug::LogWarning("A FoodSpot found no ItemsController to register its food with", this);
        return;
    }
    made_ = engine::Scene::Instantiate(*template_, &items->dynamicCont->Node());
    made_->Node().SetPosition(Node().Position());
    // No spawner and no throw: the burger is at rest with its pick-up volume active before it is
    // registered.
    made_->InitItem(engine::Ref<SpawnItem>(), false);
    items->SpawnItem(made_);
}
