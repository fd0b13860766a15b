#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// A call authored in content: a method of a component. A method that takes a bool or a text gets the
// signal's own value (a toggle's state, a field's text); other methods take nothing.
struct PersistentCall {
    Ref<Component> target;
    std::string method;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("method", method);
    }

    // Checked when content is loaded: the target has a bindable method of that name.
    bool Validate(std::string& problem) const;
    void Invoke() const;
    void Invoke(bool value) const;
    void Invoke(std::string_view text) const;
    void Invoke(const std::string& text) const { Invoke(std::string_view(text)); }
    // Any other signal values are not passed on.
    template <class... Args>
    void Invoke(const Args&...) const {
        Invoke();
    }
};

// An event that content can bind: its authored calls run first, in order, then the listeners
// added by code, in the order they were added. A button's click is a Signal.
template <class... Args>
class Signal {
public:
    template <class V>
    void Fields(V& v) {
        v("calls", calls);
    }

    std::vector<PersistentCall> calls;

    ListenerId AddListener(typename Callback<Args...>::Function f) { return listeners_.Add(std::move(f)); }
    // Runs only while owner lives, and is dropped after its death (see Callback).
    template <ListenerOwner Owner>
    ListenerId AddListener(const Owner& owner, typename Callback<Args...>::Function f) {
        return listeners_.Add(owner, std::move(f));
    }
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }

    void Invoke(Args... args) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            calls[i].Invoke(args...);
        listeners_.Invoke(args...);
    }

private:
    Callback<Args...> listeners_; // runtime only: never loaded nor cloned
};

} // namespace engine
