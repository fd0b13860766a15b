#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game's content is: the folder the command line names (--content), else the one
// ROYAL_FEAST_CONTENT names, else the first of "content" next to the executable and the installed
// data folder "<prefix>/share/royal-feast/content" beside the executable's "bin" that holds the
// game scene.
class ContentFolder {
public:
    struct Places {
        std::string commandLine; // --content; empty: not given
        std::string environment; // ROYAL_FEAST_CONTENT; empty: not set
        std::filesystem::path executableDir;
    };

    // The folder found, or nothing with every place looked at in order.
    static std::optional<std::filesystem::path> Find(const Places& places,
                                                     std::vector<std::string>& lookedAt);
    // The places of this process: its environment and the folder of its executable (argv0 when the
    // system does not say).
    static Places OfProcess(const std::string& commandLine, const char* argv0);
    // The one line that says where the content was looked for.
    static std::string NotFoundLine(const std::vector<std::string>& lookedAt);
};
