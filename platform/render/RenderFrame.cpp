/*
 * Totals a prepared frame's draw calls and mesh instances; a batch left without instances adds
 * nothing to either, and text counts only as draw calls.
 */
#include "platform/render/RenderFrame.h"

namespace engine {

std::size_t RenderFrame::DrawCallCount() const {
    std::size_t calls = worldText.commands.size() + ui.Commands().size();
    for (const MeshBatch& batch : batches)
        if (!batch.instances.empty()) ++calls;
    return calls;
}

std::size_t RenderFrame::InstanceCount() const {
    std::size_t count = 0;
    for (const MeshBatch& batch : batches)
        count += batch.instances.size();
    return count;
}

} // namespace engine
