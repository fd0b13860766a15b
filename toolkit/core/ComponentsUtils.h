#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Toolkit {

// Fills a component reference by searching the scene object that owns `parent`: its own object,
// its descendants or its ancestors. Nothing is logged when nothing is found; the caller decides.
struct ComponentsUtils {
    // The first component of type T on parent's own scene object, or an empty ref.
    template <class T>
    static engine::Ref<T> GetRequiredComponent(const engine::Component& parent) {
        return parent.GetComponent<T>();
    }

    // A live cached reference is kept without searching; otherwise (empty or destroyed) the own
    // object is searched again. Returns whether componentToFind is set afterwards.
    template <class T>
    static bool GetRequiredComponent(const engine::Component& parent, engine::Ref<T>& componentToFind) {
        if (componentToFind.alive()) return true;
        componentToFind = GetRequiredComponent<T>(parent);
        return componentToFind.IsSet();
    }

    // A set reference is kept without searching (plain test: a destroyed one counts as set);
    // otherwise the first T on parent's object or its descendants, depth first, active objects only.
    template <class T>
    static bool GetRequiredComponentInChildren(const engine::Component& parent,
                                               engine::Ref<T>& componentToFind) {
        if (componentToFind.IsSet()) return true;
        componentToFind = parent.GetComponentInChildren<T>(false);
        return componentToFind.IsSet();
    }

    // As GetRequiredComponentInChildren, searching parent's object and then its ancestors.
    template <class T>
    static bool GetRequiredComponentInParent(const engine::Component& parent,
                                             engine::Ref<T>& componentToFind) {
        if (componentToFind.IsSet()) return true;
        componentToFind = parent.GetComponentInParent<T>();
        return componentToFind.IsSet();
    }
};

} // namespace Toolkit
