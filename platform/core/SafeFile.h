#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The one way the game reads a file it did not write itself this run (content, media, saves,
// preferences): a regular file, checked on the opened descriptor so that a FIFO, a device or a
// directory is refused instead of blocking or reading without end, no larger than its kind allows,
// and, when a root folder is given, inside that folder once every link is resolved.
struct SafeFile {
    static constexpr std::uint64_t kContentLimit = 16u << 20; // content JSON
    static constexpr std::uint64_t kSaveLimit = 16u << 20;    // saves and preferences
    static constexpr std::uint64_t kMediaLimit = 64u << 20;   // sounds, fonts, images

    enum class Status { Ok, Missing, Refused };

    // The whole file into `out`. Missing: no file at `path` (nothing else is wrong with it).
    // Refused: `problem` says why ("not a regular file", "larger than ... bytes", "outside ...",
    // or the system's reason).
    static Status Read(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& out,
                       std::string& problem, const std::filesystem::path& root = {});

    // Whether `path`, with every link resolved, lies inside `root` (also resolved). A path that
    // does not exist yet is judged by its nearest existing folder.
    static bool Inside(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace engine
