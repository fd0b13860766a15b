#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/DefinitionAsset.h"

namespace engine {

class FontAtlas;

// The typeface of one content folder, an asset of its database: the fonts/ folder's DejaVu Sans,
// regular and bold. The atlas is baked on first use, so screens without text never wait for it; a
// folder whose fonts cannot be read gives none, after one warning, and texts draw nothing.
class Font final : public DefinitionAsset {
    RF_OBJECT(Font)

public:
    Font();
    ~Font() override;
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    FontAtlas* Atlas();

private:
    std::filesystem::path directory_;
    std::unique_ptr<FontAtlas> atlas_;
    bool baked_ = false;
};

} // namespace engine
