#include "toolkit/ABTests/ABFeaturesController.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::ABTests {

RF_OBJECT_IMPL(ABFeaturesController)

bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
    if (!useCache) return ComputeAnswer(id);
    if (const auto cached = features.find(id); cached != features.end()) return cached->second;
    const bool answer = ComputeAnswer(id);
    features.emplace(id, answer);
    return answer;
}

void ABFeaturesController::IndexFeatures(const ABFeaturesDef& table) {
    featureIndex_.clear();
    for (std::size_t i = 0; i < table.features.size(); ++i)
        featureIndex_.emplace(table.features[i].id, i); // keeps the first of an identifier
    indexedDef_ = table.Handle();
    indexedCount_ = table.features.size();
}

// The index is rebuilt for another table, and for a table whose entries changed since.
const ABFeature* ABFeaturesController::FindFeature(const std::string& id) {
    const ABFeaturesDef* table = def.TryGet();
    if (!table) return nullptr;
    if (indexedDef_ != table->Handle() || indexedCount_ != table->features.size()) IndexFeatures(*table);
    auto found = featureIndex_.find(id);
    if (found != featureIndex_.end() && table->features[found->second].id != id) {
        IndexFeatures(*table);
        found = featureIndex_.find(id);
    }
    return found == featureIndex_.end() ? nullptr : &table->features[found->second];
}

// The player's cohort is asked for every modifier entry: a provider that cannot answer reports it
// each time, and one that answers differently in between is heard.
bool ABFeaturesController::ComputeAnswer(const std::string& id) {
    const ABFeature* feature = FindFeature(id);
    if (!feature) return false;
    bool answer = feature->defaultOn;
    for (const ABCohortDef& modifier : feature->modifierCohort) {
        const std::string cohort = cohortProvider.alive() ? cohortProvider->GetPlayerCohort() : std::string();
        if (cohort == modifier.cohort) answer = modifier.onModifier;
    }
    return answer;
}

} // namespace Toolkit::ABTests
