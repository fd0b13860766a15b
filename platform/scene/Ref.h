#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "platform/scene/Object.h"

namespace engine {

// Thrown when a dead ref is used; the frame loop catches it and logs an exception line.
class DeadReferenceError : public std::logic_error {
public:
    explicit DeadReferenceError(const std::type_info& type);
};

// A handle to an object owned elsewhere (the scene, the asset database).
// alive() is the liveness test: set and not destroyed. Dereferencing a dead ref throws
// DeadReferenceError instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), handle_(object ? AsObject(object)->Handle() : ObjectHandle{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Unchecked()), handle_(other.Handle()) {}

    bool alive() const { return ptr_ != nullptr && Object::IsLive(handle_); }
    // Plain reference test without liveness: true for a ref to a destroyed object.
    bool IsSet() const { return ptr_ != nullptr; }
    explicit operator bool() const { return alive(); }

    T* get() const {
        if (!alive()) throw DeadReferenceError(typeid(T));
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Live pointer or nullptr, for code that tests and uses in one step.
    T* TryGet() const { return alive() ? ptr_ : nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(alive() ? dynamic_cast<U*>(ptr_) : nullptr);
    }

    void Reset() { *this = Ref(); }
    ObjectHandle Handle() const { return handle_; }
    // The stored pointer, possibly dangling: only for identity comparisons and remapping.
    T* Unchecked() const { return ptr_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return handle_ == o.Handle();
    }
    bool operator==(std::nullptr_t) const { return !alive(); }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::derived_from<T, Object>)
            return p;
        else
            return dynamic_cast<const Object*>(p);
    }

    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        // Built in 64 bits, also where size_t has 32 (the browser build).
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(r.Handle().slot) << 32) ^
                                          r.Handle().generation);
    }
};
