#include "platform/render/FontAtlas.h"

namespace engine {

FontAtlas* FontAtlas::Default() {
    return nullptr;
}

} // namespace engine
