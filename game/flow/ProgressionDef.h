#pragma once

#include <string>
#include <vector>

#include "game/flow/GameDefinitions.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The level table and the section templates levels are generated from.
class ProgressionDef : public engine::DefinitionAsset {
    RF_OBJECT(ProgressionDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("replaySameLevelsAfterGameOver", replaySameLevelsAfterGameOver);
        v("removePreviousSectionsForNextGame", removePreviousSectionsForNextGame);
        v("levels", levels);
        v("initialSection", initialSection);
        v("finalSection", finalSection);
        v("sections", sections);
        v("sectionDirs", sectionDirs);
    }

    bool replaySameLevelsAfterGameOver = true;
    bool removePreviousSectionsForNextGame = false;
    std::vector<LevelDef> levels; // read through CoreDef::GetLevel
    engine::Ref<Section> initialSection;
    engine::Ref<Section> finalSection;
    std::vector<engine::Ref<Section>> sections;
    // Editor-side folders of section templates; not read at run time.
    std::vector<std::string> sectionDirs{"content/sections"};
};
