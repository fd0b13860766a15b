/*
 * Ties a princess to her delivery zone and spawn position; her team must be set before
 * InitDropZone colours the circle.
 */
#include "game/level/DropZone.h"

#include "game/characters/TeamHandler.h"
#include "game/princess/Princess.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(DropZone)

void DropZone::InitDropZone(engine::Ref<Princess> p) {
    princess = p;
    spawnPositionPrincess->princess = p;
    if (circleVisual.alive()) circleVisual->material = p->team->TeamDef.materialPrincess;
}
