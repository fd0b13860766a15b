/*
 * Checks that process-wide state is one shared object per type and that a restart restores its
 * first values in place, so references taken earlier stay valid.
 */
#include "platform/core/ProcessState.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Counter {
    int value = 7;
};

} // namespace

TEST(ProcessState, RestartGivesEveryPieceItsFirstValuesAtTheSameAddress) {
    Counter& counter = ProcessState::Get<Counter>();
    counter.value = 12;
    EXPECT_EQ(ProcessState::Get<Counter>().value, 12) << "one copy per process";
    ProcessState::Restart();
    EXPECT_EQ(&ProcessState::Get<Counter>(), &counter);
    EXPECT_EQ(counter.value, 7);
}
