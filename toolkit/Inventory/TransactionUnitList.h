#pragma once

#include <vector>

namespace Toolkit::Inventory {

// An ordered list of transaction units, granted one after the other.
template <class T>
class TransactionUnitList {
public:
    std::vector<T> content;

    template <class V>
    void Fields(V& v) {
        v("content", content);
    }
};

} // namespace Toolkit::Inventory
