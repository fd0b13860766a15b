#pragma once

#include <cstdint>

#include "toolkit/Inventory/TransactionUnit.h"
#include "toolkit/Inventory/TransactionUnitList.h"
#include "toolkit/core/SerializableDictionary.h"

namespace Toolkit::Inventory {

// Counted quantities per key. Counts are plain signed 64-bit values: nothing clamps them, and a
// sum beyond the range wraps around instead of being undefined.
template <class T>
class Inventory : public SerializableDictionary<T, std::int64_t> {
public:
    // The stored count, 0 for an absent key; never adds the key.
    std::int64_t GetCount(const T& type) const {
        const std::int64_t* stored = this->Find(type);
        return stored ? *stored : 0;
    }

    void AddReward(const TransactionUnit<T>& tu) { AddReward(tu.type, tu.count); }
    void AddReward(const T& type, std::int64_t count) {
        if (std::int64_t* stored = this->Find(type))
            *stored = Wrapped(*stored, count);
        else
            this->Add(type, count);
    }
    template <class TU>
    void AddRewards(const TransactionUnitList<TU>& rewards) {
        for (const TU& tu : rewards.content)
            AddReward(tu);
    }

    void SetCount(const T& type, std::int64_t count) { this->Set(type, count); }

    bool HasCost(const TransactionUnit<T>& tu) const {
        if (tu.count == 0) return true;
        const std::int64_t* stored = this->Find(tu.type);
        return stored && *stored >= tu.count;
    }

    bool PayCost(const TransactionUnit<T>& tu) {
        if (tu.count == 0) return true;
        if (!HasCost(tu)) return false;
        std::int64_t& stored = *this->Find(tu.type);
        stored = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) -
                                           static_cast<std::uint64_t>(tu.count));
        return true;
    }

private:
    static std::int64_t Wrapped(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    }
};

} // namespace Toolkit::Inventory
