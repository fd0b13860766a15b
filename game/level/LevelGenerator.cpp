/*
 * Builds the section list of a level, with a middle part that is either forced or drawn position
 * by position. The draw works on a pool that starts as the progression's sections less the avoided
 * ones and loses each section as it is drawn. Each position takes its difficulty from the
 * generator first and its section second, so changing that order changes the levels a seed gives.
 */
#include "game/level/LevelGenerator.h"

#include "platform/core/Log.h"
#include "toolkit/core/RandomExtensions.h"
#include "toolkit/core/RandomPoolUtils.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

using SectionList = LevelGenerator::SectionList;

SectionList WithDifficulty(const SectionList& sections, int diff) {
    SectionList found;
    for (const engine::Ref<Section>& section : sections)
        if (section->difficulty == diff) found.push_back(section);
    return found;
}

void RemoveAll(SectionList& pool, const SectionList& toRemove) {
    const std::unordered_set<engine::Ref<Section>> removed(toRemove.begin(), toRemove.end());
    std::erase_if(pool, [&](const engine::Ref<Section>& s) { return removed.contains(s); });
}

} // namespace

SectionList LevelGenerator::GenerateLevel(const CoreDef& def, std::int64_t levelIdx,
                                          engine::SeededGenerator& random, const SectionList& forceLevel,
                                          const SectionList& previousSections) {
    const ProgressionDef& progression = *def.GetProgression();
    SectionList level;
    if (progression.initialSection.alive()) level.push_back(progression.initialSection);
    const SectionList middle =
        forceLevel.empty() ? GetLevelSectionList(def, levelIdx, random, previousSections) : forceLevel;
    level.insert(level.end(), middle.begin(), middle.end());
    if (progression.finalSection.alive()) level.push_back(progression.finalSection);
    return level;
}

SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                                engine::SeededGenerator& random,
                                                const SectionList& sectionsToAvoid) {
    const LevelDef& level = def.GetLevel(levelIdx);
    // Returned as they stand: sectionCount and sectionsToAvoid have no effect here, and nothing is
    // drawn from the generator.
    if (!level.forcedSections.empty()) return level.forcedSections;

    const ProgressionDef& progression = *def.GetProgression();
    // A copy, so that taking sections out leaves the progression's own list whole for the refill
    // in DrawSection.
    SectionList pool = progression.sections;
    RemoveAll(pool, sectionsToAvoid);

    // sectionCount counts the initial and final sections: indices are positions in the whole level.
    const int first = progression.initialSection.alive() ? 1 : 0;
    // With a sectionCount of 5 and both end sections present, index runs over 1, 2 and 3. A count
    // too small for the end sections gives an empty middle, not an error.
    const int end = level.sectionCount - (progression.finalSection.alive() ? 1 : 0);
    SectionList drawn;
    for (int index = first; index < end; ++index)
        drawn.push_back(DrawSection(level, def, index, levelIdx, pool, random));
    return drawn;
}

engine::Ref<Section> LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                                 std::int64_t levelIdx, SectionList& currentSectionsPool,
                                                 engine::SeededGenerator& random) {
    // Odd positions use the alternate pool when it has entries. After an initial section the
    // middle starts at index 1, so its first, third and fifth draws are the alternate ones.
    const bool alternate = index % 2 == 1 && !level.randomDiffPoolAlt.empty();
    const int diff = Toolkit::RandomPoolUtils::DrawElementFromPool(random, alternate ? level.randomDiffPoolAlt
                                                                                     : level.randomDiffPool);

    SectionList candidates = WithDifficulty(currentSectionsPool, diff);
    if (candidates.empty()) {
        engine::Debug::Log("No more section with diff " + std::to_string(diff));
        const SectionList& all = coreDef.GetProgression()->sections;
        // The pool holds none of this difficulty now, so putting them all back adds no second
        // copies. If the progression has three, one is drawn below and two stay for later
        // positions.
        candidates = WithDifficulty(all, diff);
        if (!candidates.empty()) {
            // The difficulty starts over, avoided sections included.
            currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
        } else {
            engine::Debug::LogWarning("No section with difficulty " + std::to_string(diff) +
                                      " found, referenced in level " + std::to_string(levelIdx) +
                                      ". Will use random other difficulty");
            // The pool is not refilled in this case, so the draw may give an avoided or already
            // used section.
            candidates = all;
        }
    }

    const engine::Ref<Section> section = Toolkit::RandomExtensions::ListElem(random, candidates);
    // The section can be missing from the pool after the fallback to all sections, hence the check
    // before erasing. One entry is erased, so a section listed twice can be drawn twice.
    if (const auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), section);
        it != currentSectionsPool.end())
        currentSectionsPool.erase(it);
    return section;
}
