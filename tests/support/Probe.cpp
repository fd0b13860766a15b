/*
 * Owns the one journal shared by all probes and registers the test types, which TestWorld's
 * constructor does before clearing that journal.
 */
#include "tests/support/Probe.h"

#include "platform/scene/TypeInfoImpl.h"

namespace test {

RF_OBJECT_IMPL(Probe)
RF_OBJECT_IMPL(ProbeDef)
RF_OBJECT_IMPL(Idle)

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterTestTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<Probe>();
    r.Register<ProbeDef>();
    r.Register<Idle>();
}

} // namespace test
