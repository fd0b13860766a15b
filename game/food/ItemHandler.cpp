#include "game/food/ItemHandler.h"

#include "game/characters/Character.h"
#include "game/food/ItemFood.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ItemHandler)

// The volume may be a child of what it belongs to (an item's pick-up sphere), so owners are looked
// for upwards. A contact can be food and a zone at once: both are reported.
void ItemHandler::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& touched = other.GetSceneObject();
    if (const engine::Ref<ItemFood> item = touched.GetComponentInParent<ItemFood>(); item.alive())
        onTryTakeItem.Invoke(item);
    if (const engine::Ref<DropZone> zone = touched.GetComponentInParent<DropZone>(); zone.alive()) {
        onDropItem.Invoke(zone);
        return;
    }
    if (const engine::Ref<DropZoneAllTeam> shared = touched.GetComponentInParent<DropZoneAllTeam>();
        shared.alive())
        onDropItemAllTeam.Invoke(shared);
}

void ItemHandler::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider.alive()) return;
    const engine::Ref<Character> character =
        collision.collider->GetSceneObject().GetComponentInParent<Character>();
    if (character.alive()) onCollideCharacter.Invoke(character);
}
