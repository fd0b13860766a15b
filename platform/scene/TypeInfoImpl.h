/*
 * Builds a class's TypeInfo at compile time from the members the class has. MakeTypeInfo wraps the
 * typed members in callables that take a plain Object and cast it back to T, so they must only be
 * given objects of that type. Optional parts are detected and otherwise left at their defaults.
 */
#pragma once

// Included only by the .cpp files that define a class's type information (RF_OBJECT_IMPL).

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <concepts>
#include <string>

namespace engine {

template <class T>
const TypeInfo& MakeTypeInfo(std::string_view name) {
    // Built once per T on the first call; later calls return the same object and ignore name.
    static const TypeInfo info = [name] {
        TypeInfo t;
        t.name = name;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        t.visitFields = [](Object& o, FieldVisitor& v) { static_cast<T&>(o).Fields(v); };
        t.isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            t.receivesTriggers =
                !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&T::Component::OnTriggerEnter)>;
            // &T::Update names the class that last declared it: Component's own unless overridden.
            const bool fixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
            const bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
            const bool late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
            // The bit order must follow FrameHook: a class overriding Update and LateUpdate gets 2
            // + 4 = 6, and Runs(FrameHook::Update) reads bit 1.
            t.frameHooks =
                static_cast<std::uint8_t>((fixed ? 1u : 0u) | (update ? 2u : 0u) | (late ? 4u : 0u));
            if constexpr (requires(const T& c, std::string& p) {
                              { c.CheckTemplate(p) } -> std::same_as<bool>;
                          })
                t.checkTemplate = [](const Object& o, std::string& p) {
                    return static_cast<const T&>(o).CheckTemplate(p);
                };
        }
        // An inherited Methods is found as well, so a derived class keeps its base's list unless
        // it declares its own.
        if constexpr (requires(MethodTable<T> & m) { T::Methods(m); }) {
            MethodTable<T> table(t.methods);
            T::Methods(table);
        }
        return t;
    }();
    return info;
}

} // namespace engine
