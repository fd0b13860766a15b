#include "platform/web/BrowserFiles.h"

#include <emscripten.h>

namespace engine {

// The page's start-up script mounts the data folder on IndexedDB and reads it back before the game
// starts; it also provides the copy that runs one at a time (Module.rfPersist).
void PersistBrowserFiles() {
    EM_ASM({
        if (Module.rfPersist) Module.rfPersist();
    });
}

} // namespace engine
