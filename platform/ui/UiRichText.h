#pragma once

#include <string>
#include <vector>

#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextSpan.h"
#include "platform/ui/UiTextBase.h"

namespace engine {

// A text with markup (see RichTextMarkup): bold, coloured and resized runs inside one element.
class UiRichText : public UiTextBase {
    RF_OBJECT(UiRichText)

public:
    template <class V>
    void Fields(V& v) {
        UiTextBase::Fields(v);
    }

    // The text without its tags and its styled runs, parsed again only when the text or the base
    // style has changed since the last call.
    const std::string& PlainText();
    const std::vector<TextSpan>& Spans();

private:
    void Refresh();

    std::string parsedText_;
    RichTextMarkup::Style parsedStyle_;
    bool parsed_ = false;
    std::string plain_;
    std::vector<TextSpan> spans_;
};

} // namespace engine
