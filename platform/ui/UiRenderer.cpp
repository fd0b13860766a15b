#include "platform/ui/UiRenderer.h"

namespace engine {

void UiRenderer::Build(DrawList2D& out) {
    out.Clear();
}

} // namespace engine
