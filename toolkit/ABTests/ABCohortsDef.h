#pragma once

#include <string>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit::ABTests {

// The cohorts a player can be put into besides the control cohort, each drawn with the same chance.
class ABCohortsDef : public engine::DefinitionAsset {
    RF_OBJECT(ABCohortsDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("cohortPercentageChance", cohortPercentageChance);
        v("cohorts", cohorts);
    }

    // Chance of each cohort, the control cohort included, as a fraction 0..1. With n listed cohorts
    // and (n + 1) x chance below 1, the rest of the draws put the player in no cohort.
    float cohortPercentageChance = 0;
    std::vector<std::string> cohorts; // names besides the control cohort
};

} // namespace Toolkit::ABTests
