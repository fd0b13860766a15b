#pragma once

#include "platform/core/SeededGenerator.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Toolkit {

// A pool entry: anything with an `element` and an int `weight`, such as RandomPoolElement.
template <class RET>
concept WeightedPoolEntry = requires(const RET& e) {
    e.element;
    { e.weight } -> std::convertible_to<int>;
};

struct RandomPoolUtils {
    // The sum of all weights, those of 0 or less included. Throws std::overflow_error when the sum
    // does not fit an int.
    template <WeightedPoolEntry RET>
    static int getPoolMaxValue(const std::vector<RET>& pool) {
        std::int64_t total = 0;
        for (const RET& entry : pool)
            total += entry.weight;
        if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
            throw std::overflow_error("RandomPoolUtils::getPoolMaxValue: the weights overflow an int");
        return static_cast<int>(total);
    }

    // A weighted draw using exactly one integer of the generator. The draw is 0 … total, so the
    // first drawable entry also wins on 0. Entries of weight 0 or less are skipped; the default of
    // the element type comes back when none qualifies. Throws std::invalid_argument when the total
    // is negative (or too large to draw 0 … total).
    template <WeightedPoolEntry RET>
    static auto DrawElementFromPool(engine::SeededGenerator& random, const std::vector<RET>& pool)
        -> decltype(RET{}.element) {
        const int total = getPoolMaxValue(pool);
        if (total < 0 || total == std::numeric_limits<int>::max())
            throw std::invalid_argument(
                "RandomPoolUtils::DrawElementFromPool: the total weight is out of range");
        const int r = random.Next(0, total + 1);
        // 64 bits: negative weights lower the total, so the positive ones alone may exceed an int.
        std::int64_t sum = 0;
        for (const RET& entry : pool) {
            if (entry.weight <= 0) continue;
            sum += entry.weight;
            if (sum >= r) return entry.element;
        }
        return {};
    }
};

} // namespace Toolkit
