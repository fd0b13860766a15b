#pragma once

namespace engine {

// Whether this build carries the development tools (the build option RF_DEV_TOOLS): the Dear ImGui
// Debug window and the code under the layers' dev/ folders. Player builds leave them out to stay small.
#if defined(RF_DEV_TOOLS) && RF_DEV_TOOLS
inline constexpr bool kDevToolsBuiltIn = true;
#else
inline constexpr bool kDevToolsBuiltIn = false;
#endif

} // namespace engine
