#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunSeed.h"
#include "platform/core/SeededGenerator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/ABTests/ABCohortsDef.h"
#include "toolkit/ABTests/IABCohortProvider.h"

namespace Toolkit::ABTests {

// Puts the player once into a cohort: the one the host game stored, or on first use one drawn at
// random and handed to the host to store. The host supplies both through Setup.
class ToolkitABCohortProvider : public IABCohortProvider {
    RF_OBJECT(ToolkitABCohortProvider)

public:
    // The stored cohort; nullopt or "" when none was stored yet.
    using GetSavedCohortDelegate = std::function<std::optional<std::string>()>;
    using SaveCohortDelegate = std::function<void(const std::string& cohort)>;

    template <class V>
    void Fields(V& v) {
        IABCohortProvider::Fields(v);
        v("cohortsDef", cohortsDef);
    }

    static inline std::string ControlCohortName = "Control";

    // Stores both callbacks and forgets the cohort known so far, so that the next question reloads it.
    void Setup(GetSavedCohortDelegate getSaved, SaveCohortDelegate save);
    // The cohort of this run; the first question loads it, and draws and saves one when none was stored.
    std::string GetPlayerCohort() override;
    void SetCurrentCohort(const std::string& cohort);
    // The control cohort followed by the listed ones.
    std::vector<std::string> GetAvailableCohorts() override;
    static std::vector<std::string> GetAvailableCohorts(const engine::Ref<ABCohortsDef>& def);
    // One draw of rand: the first cohort, control first, whose running sum of chances reaches it;
    // "" when none does. Without a table only the control cohort is known, with no chance.
    static std::string DrawRandomCohort(engine::SeededGenerator& rand, const engine::Ref<ABCohortsDef>& def);
    // The cohort a draw r in [0, 1) gives, as DrawRandomCohort picks it.
    static std::string CohortForDraw(double r, const engine::Ref<ABCohortsDef>& def);

    engine::Ref<ABCohortsDef> cohortsDef;
    GetSavedCohortDelegate getSavedCohortDelegate;
    SaveCohortDelegate saveCohortDelegate;
    std::optional<std::string> currentCohort;                             // none until first asked
    engine::SeededGenerator random{engine::RunSeed::NextGeneratorSeed()}; // a new draw every run
};

} // namespace Toolkit::ABTests
