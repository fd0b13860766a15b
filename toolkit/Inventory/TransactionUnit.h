#pragma once

#include <cstdint>
#include <utility>

namespace Toolkit::Inventory {

// A quantity of one key, granted as a reward or paid as a cost.
template <class T>
class TransactionUnit {
public:
    T type{};
    std::int64_t count = 0;

    TransactionUnit() = default;
    TransactionUnit(T type_, std::int64_t count_) : type(std::move(type_)), count(count_) {}

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("count", count);
    }
};

} // namespace Toolkit::Inventory
