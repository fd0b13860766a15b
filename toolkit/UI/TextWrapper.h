#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

namespace Toolkit::UI {

// Writes one text to every text element of a UI object, plain and rich alike, so that code need not
// know which kind the object uses. With autoFind the elements are the active ones on the object and
// below it, found once (at creation or at the first write, whichever comes first) in place of those set
// in content.
class TextWrapper : public engine::Component {
    RF_OBJECT(TextWrapper)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("autoFind", autoFind);
        v("uiTexts", uiTexts);
        v("tmTexts", tmTexts);
    }

    void Awake() override;

    // The last text written.
    const std::string& text() const { return _text; }
    // Stores the text and writes it to the rich texts, then to the plain ones.
    void SetText(std::string_view value);
    void AutoFind();

    bool autoFind = true;
    std::vector<engine::Ref<engine::UiText>> uiTexts;
    std::vector<engine::Ref<engine::UiRichText>> tmTexts;
    bool autoFindDone = false;

private:
    std::string _text;
};

} // namespace Toolkit::UI
