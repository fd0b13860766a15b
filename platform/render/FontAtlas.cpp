#include "platform/render/FontAtlas.h"

#include "platform/render/Font.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/StbFontAtlas.h"
#include "platform/scene/Scene.h"

#include <map>

namespace engine {
namespace {

struct FontState {
    std::filesystem::path directory = "content/fonts";
    // Every folder tried so far, with its atlas or null when its fonts could not be read: each
    // folder is baked, or warned about, once.
    std::map<std::filesystem::path, std::unique_ptr<FontAtlas>> atlases;
    FontAtlas* current = nullptr;
    bool resolved = false;
};

FontState& State() {
    static FontState state;
    return state;
}

} // namespace

FontAtlas* FontAtlas::Default() {
    if (Scene* scene = Scene::Current())
        if (Font* font = RenderWorld::Of(*scene).GameFont().TryGet()) return font->Atlas();
    FontState& s = State();
    if (s.resolved) return s.current;
    auto [it, added] = s.atlases.try_emplace(s.directory);
    if (added) it->second = StbFontAtlas::Load(s.directory);
    s.current = it->second.get();
    s.resolved = true;
    return s.current;
}

void FontAtlas::SetFontDirectory(std::filesystem::path directory) {
    FontState& s = State();
    if (directory == s.directory) return;
    s.directory = std::move(directory);
    s.resolved = false;
}

const std::filesystem::path& FontAtlas::FontDirectory() {
    return State().directory;
}

} // namespace engine
