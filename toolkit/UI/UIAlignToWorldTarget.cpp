/*
 * Start fetches the element's own UiRect, then Start and Update share Align, which moves it over
 * the target's node.
 */
#include "toolkit/UI/UIAlignToWorldTarget.h"

#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/UIUtils.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIAlignToWorldTarget)

void UIAlignToWorldTarget::Start() {
    rectTransform = ComponentsUtils::GetRequiredComponent<engine::UiRect>(*this);
    Align();
}

void UIAlignToWorldTarget::Update() {
    if (keepAligned) Align();
}

// A target destroyed since counts as none.
void UIAlignToWorldTarget::Align() {
    // Tested on each call, so a target assigned after Start is followed from the next Update,
    // provided keepAligned is set.
    if (target.alive() && rectTransform.alive()) UIUtils::AlignToWorldObject(target->Node(), *rectTransform);
}

} // namespace Toolkit::UI
