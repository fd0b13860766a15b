/*
 * Answers which platform the game runs on: the simulated value while one is set, otherwise the one
 * chosen at compile time.
 */
#include "platform/services/RuntimePlatform.h"

namespace engine {
namespace {

std::optional<RuntimePlatform>& Simulated() {
    static std::optional<RuntimePlatform> simulated;
    return simulated;
}

// A target that defines none of the three macros counts as Linux.
constexpr RuntimePlatform BuiltFor() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#else
    return RuntimePlatform::Linux;
#endif
}

} // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    const auto& entries = EnumNames<RuntimePlatform>::entries;
    const auto index = static_cast<std::size_t>(platform);
    // The enum's value is the index, so entries must stay in enum order; a value such as 7 gives
    // "Unknown".
    return index < entries.size() ? entries[index].name : "Unknown";
}

RuntimePlatform Platform::Current() {
    return Simulated().value_or(BuiltFor());
}

void Platform::Simulate(std::optional<RuntimePlatform> platform) {
    Simulated() = platform;
}

} // namespace engine
