#pragma once

namespace Toolkit::Vibration {

// The iOS haptic facade. The phone's native haptic plug-in is not part of this build, so every
// operation does nothing and IsSupport answers false; nothing in the game calls it.
class IosTapticManager {
public:
    enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

    IosTapticManager() = delete;

    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();
    static bool IsSupport();
};

} // namespace Toolkit::Vibration
