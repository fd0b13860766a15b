#pragma once

#include <string>
#include <vector>

#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/level/SpawnPosition.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CoreDef;

// The root of an arena section: gathers its drop zones and spawners and bakes the walkable surface
// the AI runners plan on.
class Section : public engine::Component {
    RF_OBJECT(Section)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("difficulty", difficulty);
        v("dropZone", dropZone);
        v("spawnPosCharacter", spawnPosCharacter);
        v("spawnPosPrincess", spawnPosPrincess);
        v("spawnItems", spawnItems);
        v("navMesh", navMesh);
    }
    template <class M>
    static void Methods(M& m) {
        m("Test", &Section::Test);
    }

    // Prepares a fresh instance: drop zones shuffled, spawners gathered, surface baked without the
    // drop zones and the spawners' visuals. The definition is not read.
    void Setup(const CoreDef& def);
    // The drop zones of the active objects in a new random order, with the spawn-position lists
    // rebuilt in that order.
    std::vector<engine::Ref<DropZone>> GetDropZone();
    // Every spawner of the active objects, in hierarchy order.
    std::vector<engine::Ref<SpawnItem>> GetAllSpawnItem() const;

    // At load: a section whose navigation surface would be refused for its size cannot be played, and
    // says so, naming itself.
    bool CheckTemplate(std::string& problem) const;

    // Development shortcut: restarts play on a level made of this section.
    void Test();
    static void TestSection(Section& b);

    int difficulty = 0;                                        // matched against drawn difficulties
    std::vector<engine::Ref<DropZone>> dropZone;               // by Setup: shuffled, team t takes the t-th
    std::vector<engine::Ref<SpawnPosition>> spawnPosCharacter; // by Setup, in dropZone order
    std::vector<engine::Ref<SpawnPosition>> spawnPosPrincess;  // by Setup, in dropZone order
    std::vector<engine::Ref<SpawnItem>> spawnItems;            // by Setup
    engine::Ref<engine::NavSurface> navMesh;                   // by Setup

private:
    // Hides what must not shape the walkable surface: the drop zones, the spawners' visuals and the
    // shared drop zones, which are returned for ShowForNavMesh.
    std::vector<engine::Ref<DropZoneAllTeam>> HideForNavMesh();
    void ShowForNavMesh(const std::vector<engine::Ref<DropZoneAllTeam>>& sharedZones);
    void BakeNavMesh();
};
