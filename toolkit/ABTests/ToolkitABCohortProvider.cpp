/*
 * Answers with the player's cohort from memory, else from the host's load callback, else from a
 * random draw that goes through SetCurrentCohort to the host's save callback. Setup has to run
 * before the first question, since both callbacks come from it. Drawing walks the control cohort
 * and the table's names in order, so the order of the table decides which draw gives which cohort.
 */
#include "toolkit/ABTests/ToolkitABCohortProvider.h"

#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::ABTests {

RF_OBJECT_IMPL(ToolkitABCohortProvider)

void ToolkitABCohortProvider::Setup(GetSavedCohortDelegate getSaved, SaveCohortDelegate save) {
    getSavedCohortDelegate = std::move(getSaved);
    saveCohortDelegate = std::move(save);
    currentCohort.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
    if (currentCohort) return *currentCohort;
    // Nothing is remembered on this path, so the error is logged for each question until Setup
    // supplies the callback.
    if (!getSavedCohortDelegate) {
        engine::Debug::LogError(
            "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate");
        return "";
    }
    currentCohort = getSavedCohortDelegate();
    engine::Debug::Log(engine::Format("Saved cohort was : {0}", currentCohort.value_or("")));
    // An empty stored text counts as not stored. Without a save callback the drawn cohort is
    // dropped and the answer below is the empty text.
    if (!currentCohort || currentCohort->empty()) SetCurrentCohort(DrawRandomCohort(random, cohortsDef));
    return currentCohort.value_or("");
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
    if (!saveCohortDelegate) {
        engine::Debug::LogError(
            "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate");
        return;
    }
    // Set before the host is called, so that a question asked from inside the save callback
    // already gets the new cohort.
    currentCohort = cohort;
    saveCohortDelegate(cohort);
    engine::Debug::Log(engine::Format("New cohort {0} set", cohort));
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
    return GetAvailableCohorts(cohortsDef);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const engine::Ref<ABCohortsDef>& def) {
    std::vector<std::string> cohorts{ControlCohortName};
    if (const ABCohortsDef* table = def.TryGet())
        cohorts.insert(cohorts.end(), table->cohorts.begin(), table->cohorts.end());
    return cohorts;
}

std::string ToolkitABCohortProvider::DrawRandomCohort(engine::SeededGenerator& rand,
                                                      const engine::Ref<ABCohortsDef>& def) {
    std::string result = CohortForDraw(rand.NextDouble(), def);
    engine::Debug::Log(engine::Format("Draw cohort result : {0}", result));
    return result;
}

// The running sum is kept in double precision, as the draw is, so that with chance 0.25 the draw
// 0.5 still falls in the second cohort.
std::string ToolkitABCohortProvider::CohortForDraw(double r, const engine::Ref<ABCohortsDef>& def) {
    const double chance = def.alive() ? def->cohortPercentageChance : 0.0;
    double sum = 0;
    // With chance 0.25 and two listed cohorts the sums are 0.25, 0.5 and 0.75: a draw of 0.6 gives
    // the second listed cohort, 0.8 gives none. The list is a temporary copy, so moving a name out
    // leaves the table intact.
    for (std::string& cohort : GetAvailableCohorts(def)) {
        sum += chance;
        if (r <= sum) return std::move(cohort);
    }
    return "";
}

} // namespace Toolkit::ABTests
