#include "platform/dev/LiveContent.h"

#include "platform/assets/AssetDatabase.h"

#include <filesystem>

namespace engine {

LiveContent::LiveContent(AssetDatabase& content, ContentWatcher::Mode mode)
    : content_(content), watcher_(content.Root(), mode), reloader_(content) {
    row_ = DebugGui::Add([this](DebugGui& gui) { Draw(gui); });
}

LiveContent::~LiveContent() {
    DebugGui::Remove(row_);
}

void LiveContent::Poll() {
    for (const std::string& file : watcher_.Changes())
        // An editor's temporary file may be gone already, renamed over the one it saves.
        if (std::filesystem::is_regular_file(content_.Root() / file)) reloader_.Reload(file);
}

void LiveContent::Draw(DebugGui& gui) const {
    if (reloader_.LastError().empty()) return;
    gui.Text(reloader_.LastError(), Colour(1, 0.35f, 0.3f));
}

} // namespace engine
