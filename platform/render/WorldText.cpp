#include "platform/render/WorldText.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(WorldText)

void WorldText::OnEnable() {
    RenderRegistry::Texts().Add(*this);
}

void WorldText::OnDisable() {
    RenderRegistry::Texts().Remove(*this);
}

} // namespace engine
