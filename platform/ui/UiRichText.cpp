/*
 * Caches the parse of marked-up text; both getters refresh it first, so they can be called in
 * either order.
 */
#include "platform/ui/UiRichText.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiRichText)

const std::string& UiRichText::PlainText() {
    Refresh();
    return plain_;
}

const std::vector<TextSpan>& UiRichText::Spans() {
    Refresh();
    return spans_;
}

void UiRichText::Refresh() {
    const RichTextMarkup::Style style{colour, fontSize, bold};
    // Without parsed_, an empty text could match the initial cache and skip the first parse.
    if (parsed_ && text == parsedText_ && style.colour == parsedStyle_.colour &&
        style.size == parsedStyle_.size && style.bold == parsedStyle_.bold)
        return;
    RichTextMarkup::Parse(text, style, plain_, spans_);
    parsedText_ = text;
    parsedStyle_ = style;
    parsed_ = true;
}

} // namespace engine
