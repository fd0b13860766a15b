/*
 * Filters vibration requests and passes the accepted ones to the Android side. A request must get
 * past the master switch and the minimum delay; its type is then turned into a length and an
 * amplitude. The time and type of the last accepted request are shared state, against which the
 * next one is judged.
 */
#include "toolkit/Vibration/VibrationManager.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "toolkit/Vibration/AndroidVibrationManager.h"

namespace Toolkit::Vibration {
namespace {

struct AndroidRequest {
    std::int64_t milliseconds = 0;
    int amplitude = -1;
};

// The settings are read at each request, so a changed length or amplitude applies from the next
// vibration.
AndroidRequest RequestFor(VibrationManager::VibrationType type) {
    using Type = VibrationManager::VibrationType;
    switch (type) {
    case Type::SMALL:
        return {VibrationManager::AndroidSmallLen, VibrationManager::AndroidSmallAmplitude};
    case Type::MEDIUM:
        return {VibrationManager::AndroidMediumLen, VibrationManager::AndroidMediumAmplitude};
    case Type::BIG:
        return {VibrationManager::AndroidBigLen, VibrationManager::AndroidBigAmplitude};
    }
    // Reached only by a value outside the enumeration, which gets 0 ms at amplitude -1.
    return {};
}

} // namespace

void VibrationManager::Vibrate(VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) engine::Debug::Log("Vibration disabled");
        return;
    }
    // With a delay of 0.1, a SMALL 0.05 s after a MEDIUM is dropped (1 >= 0), while a BIG plays (1
    // >= 2 fails).
    const float now = engine::Time::Now();
    const float elapsed = now - lastVibrationFrameTime;
    // A dropped request leaves the last time alone, so it does not restart the delay.
    if (elapsed < MinDelay && static_cast<int>(lastVibrationType) >= static_cast<int>(type)) {
        if (LogEnabled)
            engine::Debug::Log(
                engine::Format("Vibration ignored (lower or equal type {0} / {1} and delay not done {2}) ",
                               TypeName(type), TypeName(lastVibrationType), elapsed));
        return;
    }
    // Recorded whether or not the phone can vibrate, as the Android call reports nothing back.
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    const AndroidRequest request = RequestFor(type);
    AndroidVibrationManager::CreateOneShot(request.milliseconds, request.amplitude);
    if (LogEnabled) engine::Debug::Log("Vibrate " + TypeName(type));
}

std::string VibrationManager::TypeName(VibrationType type) {
    switch (type) {
    case VibrationType::SMALL:
        return "SMALL";
    case VibrationType::MEDIUM:
        return "MEDIUM";
    case VibrationType::BIG:
        return "BIG";
    }
    return engine::Format("{0}", static_cast<int>(type));
}

} // namespace Toolkit::Vibration
