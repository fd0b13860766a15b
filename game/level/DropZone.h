#pragma once

#include "game/level/DropZoneAllTeam.h"
#include "game/level/SpawnPosition.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Princess;

// A team's delivery area, with the places of its runner and its princess. A runner of any team may
// deliver here; the food always goes to the runner's own princess.
class DropZone : public engine::Component {
    RF_OBJECT(DropZone)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("spawnPositionPrincess", spawnPositionPrincess);
        v("spawnPositionChara", spawnPositionChara);
        v("targetDrop", targetDrop);
        v("circleVisual", circleVisual);
        v("dropZoneAllTeam", dropZoneAllTeam);
    }

    // Takes the princess placed here; the floor circle shows her team.
    void InitDropZone(engine::Ref<Princess> p);

    engine::Ref<SpawnPosition> spawnPositionPrincess;
    engine::Ref<SpawnPosition> spawnPositionChara;
    engine::Ref<engine::SceneObject> targetDrop;    // where an AI runner heads to deliver
    engine::Ref<engine::MeshRenderer> circleVisual; // optional
    engine::Ref<DropZoneAllTeam> dropZoneAllTeam;   // plays the delivery effect
    engine::Ref<Princess> princess;                 // by InitDropZone
};
