#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;
class Object;

// Brings a changed content file into the running game through the same loader that read it at start.
// A valid file updates its loaded asset in place (the same object, so every reference to it, cached
// definitions and pools keyed by a template keep working) and rebuilds the loaded assets that use it;
// an invalid one changes nothing. Definitions are read where the game reads them, so the level in
// play sees a new value at once; templates and sections are instantiated at the next warm-up.
class ContentReloader {
public:
    enum class Result {
        Reloaded,  // "content reloaded: <file>" logged
        Rejected,  // the loader's error line logged, the old asset kept
        NotLoaded, // not an asset of the database (a scene, a sound): read at start only
    };

    explicit ContentReloader(AssetDatabase& content) : content_(content) {}

    // file: relative to the content folder, with forward slashes ("defs/CoreDef.json").
    Result Reload(std::string_view file);

    // The last rejected change's error line; empty once a later reload of that file succeeded.
    const std::string& LastError() const { return lastError_; }

private:
    void ReloadAsset(const std::string& assetPath);
    void ReloadUsers(const std::string& assetPath);

    AssetDatabase& content_;
    std::string lastError_;
    std::string lastErrorFile_;
};

} // namespace engine
