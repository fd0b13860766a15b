/*
 * Start fetches the element's own UiRect and aligns it, and Update repeats the alignment on
 * request, both through AlignNow.
 */
#include "toolkit/UI/UIAlignToWorldPosition.h"

#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/UIUtils.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIAlignToWorldPosition)

void UIAlignToWorldPosition::Start() {
    rectTransform = ComponentsUtils::GetRequiredComponent<engine::UiRect>(*this);
    AlignNow();
}

void UIAlignToWorldPosition::Update() {
    if (keepAligned) AlignNow();
}

void UIAlignToWorldPosition::AlignNow() {
    // AlignNow is public and can run before Start, when rectTransform may still be empty; it then
    // does nothing.
    if (rectTransform.alive()) UIUtils::AlignToWorldPosition(targetPosition, *rectTransform);
}

} // namespace Toolkit::UI
