#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit {

// Follows the phone's own auto-rotation setting: whenever the application regains focus, the
// screen may turn to any orientation exactly when the device's setting allows rotation. Platforms
// without such a setting (the desktop) count as rotation off.
class ScreenAutorotation : public engine::Component {
    RF_OBJECT(ScreenAutorotation)

public:
    void ToggleAutoRotation();
    // Android's "accelerometer_rotation" system setting is 1. Throws std::runtime_error when the
    // setting cannot be read; the handles of the query are released in every case.
    static bool DeviceAutoRotationIsOn();

    void OnApplicationFocus(bool focused) override;
};

} // namespace Toolkit
