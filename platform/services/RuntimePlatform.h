#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/Fields.h"

namespace engine {

// The kinds of device the game runs on; content names them ("Android") in per-platform settings.
enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS };

template <>
struct EnumNames<RuntimePlatform> {
    static constexpr std::array<EnumEntry, 5> entries{
        {{"Linux", 0}, {"Windows", 1}, {"MacOS", 2}, {"Android", 3}, {"IOS", 4}}};
};

std::string_view RuntimePlatformName(RuntimePlatform platform);

struct Platform {
    // The platform this build runs on, unless a simulated one is set.
    static RuntimePlatform Current();
    // Makes Current() answer another platform (tests of phone-only paths); nullopt ends it.
    static void Simulate(std::optional<RuntimePlatform> platform);
};

} // namespace engine
