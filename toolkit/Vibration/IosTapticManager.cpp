/*
 * Gives the haptic facade empty bodies, so requests return at once and support is denied.
 */
#include "toolkit/Vibration/IosTapticManager.h"

namespace Toolkit::Vibration {

void IosTapticManager::Notification(NotificationFeedback) {}

void IosTapticManager::Impact(ImpactFeedback) {}

void IosTapticManager::Selection() {}

bool IosTapticManager::IsSupport() {
    return false;
}

} // namespace Toolkit::Vibration
