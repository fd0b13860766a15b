#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/ABTests/ABFeaturesDef.h"
#include "toolkit/ABTests/IABCohortProvider.h"
#include "toolkit/core/UniqueInstance.h"

namespace Toolkit::ABTests {

// Answers whether a feature is on for this player: the feature's default, overridden by the
// entries naming the player's cohort. Answers can be cached by feature identifier.
class ABFeaturesController final : public UniqueInstance<ABFeaturesController> {
    RF_OBJECT(ABFeaturesController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("cohortProvider", cohortProvider);
        v("def", def);
    }

    // An unknown identifier is off. With useCache, the first answer for an identifier is kept
    // (an unknown one's too) until ClearCache.
    bool IsFeatureActive(const std::string& id, bool useCache);
    void ClearCache() { features.clear(); }

    engine::Ref<IABCohortProvider> cohortProvider;  // without one the player is in no cohort
    engine::Ref<ABFeaturesDef> def;                 // without one every feature is off
    std::unordered_map<std::string, bool> features; // the answer cache

private:
    bool ComputeAnswer(const std::string& id);
    const ABFeature* FindFeature(const std::string& id);
    void IndexFeatures(const ABFeaturesDef& table);

    // First entry of each identifier in def's table, built on the first question about that table.
    std::unordered_map<std::string, std::size_t> featureIndex_;
    engine::ObjectHandle indexedDef_;
    std::size_t indexedCount_ = 0;
};

} // namespace Toolkit::ABTests
