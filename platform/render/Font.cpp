/*
 * Bakes the atlas lazily and keeps ownership of it; callers borrow the pointer.
 */
#include "platform/render/Font.h"

#include "platform/render/StbFontAtlas.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(Font)

Font::Font() = default;
Font::~Font() = default;

FontAtlas* Font::Atlas() {
    if (!baked_) {
        // Marked even when loading gives null, so a failure is not retried.
        baked_ = true;
        atlas_ = StbFontAtlas::Load(directory_);
    }
    return atlas_.get();
}

} // namespace engine
