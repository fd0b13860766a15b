#include "toolkit/core/RandomExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Toolkit {

RandomState RandomExtensions::Save(const engine::SeededGenerator& random) {
    return {random.SaveState()};
}

engine::SeededGenerator RandomExtensions::Restore(const RandomState& state) {
    return engine::SeededGenerator::FromState(state.State);
}

bool RandomExtensions::Bool(engine::SeededGenerator& random) {
    return random.NextDouble() >= 0.5;
}

int RandomExtensions::MinMax(engine::SeededGenerator& random, int n1, int n2) {
    if (n1 == n2) return n1;
    const int min = std::min(n1, n2);
    const int max = std::max(n1, n2);
    // In 64 bits, so that spans wider than an int (INT_MIN .. INT_MAX) stay correct.
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    return static_cast<int>(min + random.Next() % span);
}

int RandomExtensions::ListIndex(engine::SeededGenerator& random, int listCount) {
    return MinMax(random, 0, listCount - 1);
}

float RandomExtensions::MinMax(engine::SeededGenerator& random, float min, float max) {
    const double d = static_cast<double>(min) + (static_cast<double>(max) - min) * random.NextDouble();
    const auto result = static_cast<float>(d);
    // Narrowing can round a draw just below max up to max; keep the bound open.
    const bool reachedMax = min < max ? result >= max : result <= max;
    return min != max && reachedMax ? std::nextafter(max, min) : result;
}

} // namespace Toolkit
