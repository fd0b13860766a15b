#pragma once

#include "platform/core/SeededGenerator.h"

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Toolkit {

// A saved generator state; its bytes are opaque.
struct RandomState {
    std::vector<std::uint8_t> State;
};

// Convenience draws on a SeededGenerator. Each consumes the generator in a fixed way so that level
// generation repeats for a seed: the counts are given per function.
struct RandomExtensions {
    static RandomState Save(const engine::SeededGenerator& random);
    // A new generator continuing the saved sequence.
    static engine::SeededGenerator Restore(const RandomState& state);

    // One double: whether it is ≥ 0.5.
    static bool Bool(engine::SeededGenerator& random);
    // An integer between n1 and n2 inclusive, in either order. Nothing is drawn when they are
    // equal, otherwise one integer.
    static int MinMax(engine::SeededGenerator& random, int n1, int n2);
    // MinMax over 0 and listCount - 1: nothing is drawn for a count of 1.
    static int ListIndex(engine::SeededGenerator& random, int listCount);

    template <class Collection>
    requires requires(const Collection& c) { std::size(c); }
    static int ListIndex(engine::SeededGenerator& random, const Collection& collection) {
        return ListIndex(random, static_cast<int>(std::size(collection)));
    }

    // An element at ListIndex. Throws std::out_of_range on an empty list (after the index draw).
    template <class T>
    static T ListElem(engine::SeededGenerator& random, const std::vector<T>& list) {
        const int index = ListIndex(random, list);
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw std::out_of_range("RandomExtensions::ListElem: the list is empty");
        return list[static_cast<std::size_t>(index)];
    }

    // min + (max - min) × one double, computed in double and narrowed to float; never max itself
    // when min != max.
    static float MinMax(engine::SeededGenerator& random, float min, float max);
};

} // namespace Toolkit
