/*
 * Sets the position each LateUpdate from the place remembered in Awake, so the offset never adds
 * up; a counter still running down to 0 stays visible until it arrives.
 */
#include "game/ui/UIOutOfSightWhileZero.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIOutOfSightWhileZero)

void UIOutOfSightWhileZero::Awake() {
    rect_ = GetSceneObject().GetComponent<engine::UiRect>();
    if (rect_.alive()) shownAt_ = rect_->anchoredPosition;
}

bool UIOutOfSightWhileZero::Hidden() const {
    return counter.alive() && counter->targetValue == 0 && counter->currentValue() == 0;
}

void UIOutOfSightWhileZero::LateUpdate() {
    if (rect_.alive()) rect_->anchoredPosition = Hidden() ? shownAt_ + hiddenOffset : shownAt_;
}
