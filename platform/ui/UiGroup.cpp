#include "platform/ui/UiGroup.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiGroup)

UiGroupState UiGroupState::Under(const UiGroup& group) const {
    if (!group.enabled()) return *this;
    return (group.ignoreParentGroups ? UiGroupState{} : *this).With(group);
}

UiGroupState UiGroupState::With(const UiGroup& group) const {
    return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

// Products and conjunctions do not care about order, so the walk up gives the same as the walk down.
UiGroupState UiGroup::StateAt(const SceneObject& object) {
    UiGroupState state;
    for (const SceneNode* n = &object.Node(); n; n = n->Parent()) {
        const Ref<UiGroup> group = n->GetSceneObject().GetComponent<UiGroup>();
        if (!group.IsSet() || !group->enabled()) continue;
        state = state.With(*group);
        if (group->ignoreParentGroups) break;
    }
    return state;
}

} // namespace engine
