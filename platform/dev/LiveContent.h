#pragma once

#include "platform/dev/ContentReloader.h"
#include "platform/dev/ContentWatcher.h"
#include "platform/ui/DebugGui.h"

namespace engine {

class AssetDatabase;

// The development mode's content that reloads while the game runs: the content folder is watched,
// and each changed file goes through the reloader once per frame, before the frame runs. The last
// rejected change's error line stays in the debug UI until the file loads again.
class LiveContent {
public:
    explicit LiveContent(AssetDatabase& content, ContentWatcher::Mode mode = ContentWatcher::Mode::Native);
    ~LiveContent();
    LiveContent(const LiveContent&) = delete;
    LiveContent& operator=(const LiveContent&) = delete;

    void Poll();

    const ContentReloader& Reloader() const { return reloader_; }

private:
    void Draw(DebugGui& gui) const;

    AssetDatabase& content_;
    ContentWatcher watcher_;
    ContentReloader reloader_;
    DebugGui::Id row_ = 0;
};

} // namespace engine
