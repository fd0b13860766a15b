/*
 * Keeps the process-wide bridge in one owning slot, filled with a desktop bridge when it is found
 * empty.
 */
#include "platform/services/JavaBridge.h"

#include "platform/services/DesktopJavaBridge.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<JavaBridge>& Current() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}

} // namespace

JavaBridge& JavaBridge::Instance() {
    std::unique_ptr<JavaBridge>& bridge = Current();
    if (!bridge) bridge = std::make_unique<DesktopJavaBridge>();
    return *bridge;
}

std::unique_ptr<JavaBridge> JavaBridge::SetInstance(std::unique_ptr<JavaBridge> bridge) {
    // The caller now owns the old bridge; references from Instance() last only as long as it.
    return std::exchange(Current(), std::move(bridge));
}

} // namespace engine
