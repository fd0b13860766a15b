/*
 * Supplies the type information of the cohort table declared in the header.
 */
#include "toolkit/ABTests/ABCohortsDef.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::ABTests {

RF_OBJECT_IMPL(ABCohortsDef)

} // namespace Toolkit::ABTests
