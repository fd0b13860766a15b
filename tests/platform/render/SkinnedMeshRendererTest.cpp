/*
 * Checks how SkinnedMeshRenderer stores blend shape weights: each slot holds its own value,
 * weights are clamped without a message, and a bad slot index is logged as an error without
 * stopping the caller. The world's log serves as the second witness beside the values read back.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;

TEST(SkinnedMeshRenderer, KeepsBlendShapeWeightsWithinZeroToAHundred) {
    test::TestWorld world;
    const Ref<SkinnedMeshRenderer> body = world.CreateWith<SkinnedMeshRenderer>("Body");
    const struct {
        int index;
        float weight;
        float stored;
    } cases[] = {{0, 0, 0}, {0, 37.5f, 37.5f}, {0, 100, 100}, {1, 150, 100}, {2, -5, 0}, {3, 62, 62}};
    // One renderer serves all the cases, so slot 0 is overwritten twice and must give the latest
    // value. Of the others, 150 is stored as 100 and -5 as 0.
    for (const auto& c : cases) {
        body->SetBlendShapeWeight(c.index, c.weight);
        EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(c.index), c.stored)
            << "slot " << c.index << " set to " << c.weight;
    }
    // Clamping a weight is normal use and leaves no trace in the log.
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(SkinnedMeshRenderer, StartsWithEveryWeightAtZeroAndSetsOneSlotOnly) {
    test::TestWorld world;
    const Ref<SkinnedMeshRenderer> body = world.CreateWith<SkinnedMeshRenderer>("Body");
    body->SetBlendShapeWeight(0, 40);
    // Starts at 1 because slot 0 holds the 40 set above.
    for (int i = 1; i < SkinnedMeshRenderer::kBlendShapeSlots; ++i)
        EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(i), 0) << "slot " << i;
}

TEST(SkinnedMeshRenderer, ReportsASlotOutsideItsRange) {
    test::TestWorld world;
    const Ref<SkinnedMeshRenderer> body = world.CreateWith<SkinnedMeshRenderer>("Body");
    body->SetBlendShapeWeight(SkinnedMeshRenderer::kBlendShapeSlots, 50);
    body->SetBlendShapeWeight(-1, 50);
    // The first index past the end reads as 0. The list below has just the two errors of the
    // setter calls, so this read adds none.
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(SkinnedMeshRenderer::kBlendShapeSlots), 0);
    EXPECT_THAT(world.log().Texts(LogLevel::Error),
                ElementsAre("Blend shape index 8 is out of range.", "Blend shape index -1 is out of range."));
}
