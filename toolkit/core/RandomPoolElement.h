#pragma once

namespace Toolkit {

// One weighted entry of a random pool; a weight of 0 or less keeps it from being drawn.
template <class T>
struct RandomPoolElement {
    T element{};
    int weight = 1;

    template <class V>
    void Fields(V& v) {
        v("element", element);
        v("weight", weight);
    }
};

} // namespace Toolkit
