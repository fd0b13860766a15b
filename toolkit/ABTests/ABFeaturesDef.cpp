/*
 * Supplies the type information of the feature table and the checks on its entries, which return
 * false and explain the reason in problem.
 */
#include "toolkit/ABTests/ABFeaturesDef.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::ABTests {

RF_OBJECT_IMPL(ABFeaturesDef)

bool ABCohortDef::Validate(std::string& problem) const {
    // An empty name would equal the empty text of a player in no cohort, so the modifier would
    // apply to them.
    if (!cohort.empty()) return true;
    problem = "a cohort modifier needs a \"cohort\" name";
    return false;
}

bool ABFeature::Validate(std::string& problem) const {
    if (!id.empty()) return true;
    problem = "a feature needs an \"id\"";
    return false;
}

} // namespace Toolkit::ABTests
