/*
 * Fans one string out to two lists of text elements; SetText runs AutoFind before writing, so it
 * also works on an object whose Awake has not run yet.
 */
#include "toolkit/UI/TextWrapper.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(TextWrapper)

namespace {

template <class T>
void WriteAll(const std::vector<engine::Ref<T>>& elements, const std::string& value) {
    for (const engine::Ref<T>& element : elements)
        if (element.alive()) element->text = value;
}

} // namespace

void TextWrapper::Awake() {
    AutoFind();
}

void TextWrapper::SetText(std::string_view value) {
    _text = value;
    AutoFind();
    WriteAll(tmTexts, _text);
    WriteAll(uiTexts, _text);
}

void TextWrapper::AutoFind() {
    if (!autoFind || autoFindDone) return;
    uiTexts.clear();
    tmTexts.clear();
    GetSceneObject().GetComponentsInChildren(uiTexts, false);
    GetSceneObject().GetComponentsInChildren(tmTexts, false);
    // Set even when nothing was found, so elements added later are not picked up unless this flag
    // is cleared.
    autoFindDone = true;
}

} // namespace Toolkit::UI
