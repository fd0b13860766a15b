#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint32_t;

// Code-only multicast delegate. Listeners run in the order they were added; invoking one
// with no listener does nothing. Listeners may be added or removed while it is invoked:
// added ones wait for the next invocation, removed ones are skipped at once.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    ListenerId Add(Function f) {
        listeners_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void Remove(ListenerId id) {
        for (Entry& e : listeners_)
            if (e.id == id) e.fn = nullptr;
        Compact();
    }
    void Clear() {
        for (Entry& e : listeners_)
            e.fn = nullptr;
        Compact();
    }
    bool HasListeners() const {
        for (const Entry& e : listeners_)
            if (e.fn) return true;
        return false;
    }
    ListenerId operator+=(Function f) { return Add(std::move(f)); }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].fn) listeners_[i].fn(args...);
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Function fn;
    };
    // Removal during an invocation only clears the slot; the list shrinks once nothing iterates it.
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

} // namespace engine
