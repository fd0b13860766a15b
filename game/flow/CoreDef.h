#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/GameDefinitions.h"
#include "game/flow/ProgressionDef.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The root of the game's rules. Game components reach it through CoreBehaviour::GetCoreDef.
class CoreDef : public engine::DefinitionAsset {
    RF_OBJECT(CoreDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("player", player);
        v("AI", AI);
        v("princess", princess);
        v("items", items);
        v("stackBurgers", stackBurgers);
        v("LoseBurgersOnCollide", LoseBurgersOnCollide);
        v("stunDuration", stunDuration);
        v("templateStunFX", templateStunFX);
        v("camDistanceOnWin", camDistanceOnWin);
        v("minMaxScalePrincess", minMaxScalePrincess);
        v("teams", teams);
        v("sectionEndingDuration", sectionEndingDuration);
        v("sectionTransitionDuration", sectionTransitionDuration);
        v("currencies", currencies,
          engine::FieldUse::ReadAtStart); // copied by the core controller as it wakes
        v("progression", progression);
        v("showHumanHand", showHumanHand);
    }

    engine::Ref<ProgressionDef> GetProgression() const { return progression; }
    // Throws std::out_of_range outside the team table.
    const TeamDef& GetTeamDef(int teamdIdx) const;
    // The level-table row serving a level index (0-based, as saved). Past the end of the table the
    // last row serves every index; a negative index gets the first row. Throws std::out_of_range on
    // an empty table.
    const LevelDef& GetLevel(std::int64_t index) const;

    PlayerDef player;
    AiDef AI;
    PrincessDef princess;
    ItemDef items;
    bool stackBurgers = false; // true: a stack on the head; false: a tail behind the runner
    bool LoseBurgersOnCollide = true;
    float stunDuration = 1.5f; // s
    engine::Ref<engine::SceneObject> templateStunFX;
    float camDistanceOnWin = 55;                  // world units
    engine::Vec2 minMaxScalePrincess{0.5f, 2.0f}; // scale when empty (x) and full (y)
    std::vector<TeamDef> teams;                   // entry 0 is the player's team
    float sectionEndingDuration = 0.5f;           // s
    float sectionTransitionDuration = 1;          // s
    CoreCurrenciesDef currencies;
    engine::Ref<ProgressionDef> progression;
    bool showHumanHand = false;
};
