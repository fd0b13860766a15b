#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint32_t;

// Something that can own a listener: it has a handle and a liveness test for that handle (every scene
// object, component and asset does, through Object).
template <class Owner>
concept ListenerOwner = requires(const Owner& owner) {
    { Owner::IsLive(owner.Handle()) } -> std::convertible_to<bool>;
};

// Code-only multicast delegate. Listeners run in the order they were added; invoking one
// with no listener does nothing. Listeners may be added or removed while it is invoked:
// added ones wait for the next invocation, removed ones are skipped at once.
//
// A listener added with its owner (Add(owner, fn)) runs only while the owner lives; the first
// invocation after the owner's death drops it. That is how an object listens to another object's
// event: the lambda may capture the owner's `this`, and nobody has to remember to remove it.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    ListenerId Add(Function f) { return Push(std::move(f), {}); }
    template <ListenerOwner Owner>
    ListenerId Add(const Owner& owner, Function f) {
        return Push(std::move(f),
                    [handle = owner.Handle()] { return static_cast<bool>(Owner::IsLive(handle)); });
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
    // Listeners whose owner has died do not count.
    bool HasListeners() const {
        for (const Entry& e : listeners_)
            if (e.fn && (!e.ownerAlive || e.ownerAlive())) return true;
        return false;
    }
    ListenerId operator+=(Function f) { return Add(std::move(f)); }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = listeners_[i];
            if (!e.fn) continue;
            if (e.ownerAlive && !e.ownerAlive()) {
                e.fn = nullptr;
                continue;
            }
            e.fn(args...); // e may move if the listener adds listeners: not touched afterwards
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Function fn;
        std::function<bool()> ownerAlive; // empty: a listener without an owner
    };
    ListenerId Push(Function f, std::function<bool()> ownerAlive) {
        listeners_.push_back({++lastId_, std::move(f), std::move(ownerAlive)});
        return lastId_;
    }
    // Removal during an invocation only clears the slot; the list shrinks once nothing iterates it.
    void Compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

} // namespace engine
