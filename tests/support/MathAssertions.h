/*
 * Gives tests a vector comparison that prints both vectors when it fails.
 */
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Vec3.h"

namespace engine {

// Component-wise closeness of two vectors, with a readable failure message.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    // The tolerance applies to each axis separately and includes its limit, so a vector off by
    // 0.000009 on all three axes still passes by default.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace engine
