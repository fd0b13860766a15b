#pragma once

namespace Toolkit {

// Registers the toolkit's loadable classes (and the engine's) with the type registry. Idempotent.
void RegisterToolkitTypes();

} // namespace Toolkit
