/*
 * Supplies the type information of the abstract cohort source.
 */
#include "toolkit/ABTests/IABCohortProvider.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::ABTests {

RF_OBJECT_IMPL(IABCohortProvider)

} // namespace Toolkit::ABTests
