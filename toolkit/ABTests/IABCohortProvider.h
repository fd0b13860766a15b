#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit::ABTests {

// Says which cohort the player is in; the empty text is no cohort.
class IABCohortProvider : public engine::Component {
    RF_OBJECT(IABCohortProvider)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
    }

    virtual std::string GetPlayerCohort() = 0;
    virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

} // namespace Toolkit::ABTests
