#include "platform/services/DesktopJavaBridge.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

// A long run calls the bridge every level; the simulation keeps only the latest calls.
TEST(DesktopJavaBridge, KeepsOnlyTheLastThousandCalls) {
    const engine::LogCapture quiet; // the unknown classes warn
    engine::DesktopJavaBridge bridge;
    for (int i = 0; i < 1500; ++i)
        bridge.FindClass("test.Class" + std::to_string(i));
    ASSERT_EQ(bridge.Calls().size(), engine::DesktopJavaBridge::kKeptCalls);
    EXPECT_EQ(bridge.Calls().front().className, "test.Class500");
    EXPECT_EQ(bridge.Calls().back().className, "test.Class1499");
}
