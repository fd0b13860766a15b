#pragma once

#include <array>
#include <string_view>

namespace engine {

// The project's sorting layers, in drawing order: a mesh on a later layer draws over one on an earlier
// layer in the blended passes, whatever their orders. "Default" is where every renderer starts.
struct SortingLayers {
    static constexpr std::array<std::string_view, 4> kNames{"Background", "Default", "Foreground", "Overlay"};
    static constexpr int kDefault = 1;

    // The place of the named layer; -1 when the project has no such layer.
    static constexpr int IndexOf(std::string_view name) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return static_cast<int>(i);
        return -1;
    }
};

} // namespace engine
