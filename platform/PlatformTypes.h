#pragma once

namespace engine {

// Registers the engine's own loadable classes with the type registry. Idempotent.
void RegisterPlatformTypes();

} // namespace engine
