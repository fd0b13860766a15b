#include "platform/ui/UiImage.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiImage, KeepsItsFillAmountWithinZeroToOne) {
    test::TestWorld world;
    const Ref<UiImage> gauge = world.CreateWith<UiImage>("Gauge");
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1);
    const struct {
        float set;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {0, 0}, {1.5f, 1}, {-0.2f, 0}, {1, 1}};
    for (const auto& c : cases) {
        gauge->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(gauge->FillAmount(), c.kept) << c.set;
    }
    EXPECT_TRUE(gauge->raycastTarget);
}
