#include "platform/audio/Decibels.h"

#include <gtest/gtest.h>

using engine::Decibels;

namespace {

struct Level {
    float decibels;
    float gain;
};

// 0 dB leaves a signal alone, -6.02 dB halves it, -80 dB and below is silence, +20 dB is the ceiling.
const Level kLevels[] = {
    {0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2},
    {20, 10}, {35, 10},         {-80, 0},    {-100, 0},    {-79.9f, 0.000101158f},
};

TEST(Decibels, LevelsBecomeLinearGains) {
    for (const Level& l : kLevels)
        EXPECT_NEAR(Decibels::ToGain(l.decibels), l.gain, 1e-5f * (1 + l.gain)) << l.decibels << " dB";
}

TEST(Decibels, GainsBecomeLevelsWithSilenceAtTheFloor) {
    EXPECT_NEAR(Decibels::FromGain(1), 0, 1e-5f);
    EXPECT_NEAR(Decibels::FromGain(0.5f), -6.0206f, 1e-3f);
    EXPECT_NEAR(Decibels::FromGain(0.1f), -20, 1e-4f);
    EXPECT_NEAR(Decibels::FromGain(0), Decibels::kSilence, 1e-4f);
    EXPECT_NEAR(Decibels::FromGain(-1), Decibels::kSilence, 1e-4f);
}

} // namespace
