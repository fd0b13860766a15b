#pragma once

#include "platform/scene/Component.h"

namespace engine {

class UiGroup;

// What the groups above an element (its own included) make of it.
struct UiGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This state seen through one more group, nearer the element; an enabled group that ignores its
    // parents starts afresh, a disabled one changes nothing.
    UiGroupState Under(const UiGroup& group) const;
    // Both this state and the group's own settings, whatever the group ignores.
    UiGroupState With(const UiGroup& group) const;
};

// Alpha, interactivity and input blocking of a whole subtree. Alpha multiplies down the tree and does
// not stop touches; blocksRaycasts false hides every graphic inside from raycasts.
class UiGroup : public Component {
    RF_OBJECT(UiGroup)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups from the object up to the first that ignores its parents.
    static UiGroupState StateAt(const SceneObject& object);
};

} // namespace engine
