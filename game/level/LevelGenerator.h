#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/CoreDef.h"
#include "game/flow/GameDefinitions.h"
#include "game/level/Section.h"
#include "platform/core/SeededGenerator.h"
#include "platform/scene/Ref.h"

// Turns a level index into the ordered section templates the level is played through. Every random
// choice comes from the generator handed in, so a seed and the same inputs give the same level.
class LevelGenerator {
public:
    using SectionList = std::vector<engine::Ref<Section>>;

    // The initial section, then forceLevel when it is not empty or the drawn middle part, then the
    // final section.
    static SectionList GenerateLevel(const CoreDef& def, std::int64_t levelIdx,
                                     engine::SeededGenerator& random, const SectionList& forceLevel,
                                     const SectionList& previousSections);
    // The middle part: the level's forced sections, or one drawn section per position between the
    // initial and final ones. sectionsToAvoid are kept out of the draw until their difficulty runs
    // out.
    static SectionList GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                           engine::SeededGenerator& random,
                                           const SectionList& sectionsToAvoid);
    // One section for a position of the level, taken out of currentSectionsPool. Draws one integer
    // for the difficulty and one more when several sections have it.
    static engine::Ref<Section> DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                            std::int64_t levelIdx, SectionList& currentSectionsPool,
                                            engine::SeededGenerator& random);
};
