#pragma once

namespace engine {

// Copies the in-memory files of the data folder to the browser's IndexedDB (browser build only), after
// a save has been renamed into place. Asynchronous: saves that come while one copy is on its way are
// carried by one more copy after it.
void PersistBrowserFiles();

} // namespace engine
