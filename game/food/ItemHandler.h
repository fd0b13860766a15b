#pragma once

#include "platform/core/Callback.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Character;
class DropZone;
class DropZoneAllTeam;
class ItemFood;

// A runner's contact sensor, on the object that hears its trigger contacts and collisions: turns
// them into the food, drop-zone and runner events the runner's stack and bump rule listen to.
class ItemHandler : public engine::Component {
    RF_OBJECT(ItemHandler)

public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Callback<engine::Ref<ItemFood>> onTryTakeItem;
    engine::Callback<engine::Ref<DropZone>> onDropItem;
    // Only for a zone that has no DropZone.
    engine::Callback<engine::Ref<DropZoneAllTeam>> onDropItemAllTeam;
    engine::Callback<engine::Ref<Character>> onCollideCharacter;
};
