#include "app/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A named folder is taken as it is (the loader reports what is wrong inside); a searched one must
// hold the game scene, so that an unrelated "content" folder is passed over.
bool IsFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

bool HoldsTheGame(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "scenes" / "game.json", error);
}

} // namespace

std::optional<fs::path> ContentFolder::Find(const Places& places, std::vector<std::string>& lookedAt) {
    lookedAt.clear();
    for (const std::string* named : {&places.commandLine, &places.environment}) {
        if (named->empty()) continue;
        lookedAt.push_back(*named);
        if (IsFolder(*named)) return fs::path(*named);
        return std::nullopt; // a folder asked for is never swapped for another
    }
    const fs::path candidates[] = {places.executableDir / "content",
                                   places.executableDir.parent_path() / "share" / "royal-feast" / "content"};
    for (const fs::path& candidate : candidates) {
        const fs::path folder = candidate.lexically_normal();
        lookedAt.push_back(folder.string());
        if (HoldsTheGame(folder)) return folder;
    }
    return std::nullopt;
}

ContentFolder::Places ContentFolder::OfProcess(const std::string& commandLine, const char* argv0) {
    Places places;
    places.commandLine = commandLine;
    if (const char* env = std::getenv("ROYAL_FEAST_CONTENT")) places.environment = env;
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0) executable = fs::absolute(argv0, error);
    places.executableDir = executable.parent_path();
    return places;
}

std::string ContentFolder::NotFoundLine(const std::vector<std::string>& lookedAt) {
    std::string line = "no game content found; looked in";
    for (std::size_t i = 0; i < lookedAt.size(); ++i)
        line += (i ? ", " : " ") + lookedAt[i];
    return line + " (name the folder with --content DIR or ROYAL_FEAST_CONTENT)";
}
