#pragma once

#include <string>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit::ABTests {

// The answer a feature gives to the players of one cohort.
struct ABCohortDef {
    std::string cohort;
    bool onModifier = true;

    template <class V>
    void Fields(V& v) {
        v("cohort", cohort);
        v("onModifier", onModifier);
    }

    // Checked when content is loaded: the cohort is named.
    bool Validate(std::string& problem) const;
};

// A switchable feature: its default answer and the cohorts that override it (the last matching
// entry wins).
struct ABFeature {
    std::string id; // compared exactly, case included
    bool defaultOn = false;
    std::vector<ABCohortDef> modifierCohort;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("defaultOn", defaultOn);
        v("modifierCohort", modifierCohort);
    }

    // Checked when content is loaded: the feature has an identifier.
    bool Validate(std::string& problem) const;
};

// The feature table.
class ABFeaturesDef : public engine::DefinitionAsset {
    RF_OBJECT(ABFeaturesDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("features", features);
    }

    std::vector<ABFeature> features; // the first entry of an identifier is the one used
};

} // namespace Toolkit::ABTests
