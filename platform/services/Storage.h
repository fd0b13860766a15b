#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file the system would not read or write; the text names the path and the reason.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The application's persistent data folder and whole-file text access inside it.
struct Storage {
    // The folder chosen on the command line; an empty path goes back to the environment's choice.
    static void SetDataDir(const std::string& path);
    // The chosen folder, else $ROYAL_FEAST_DATA, else $XDG_DATA_HOME (or ~/.local/share) plus
    // "royal-feast"; created when missing. Never ends with "/".
    static const std::string& DataDir();

    // Whether a relative path stays inside the data folder; an absolute path, an empty one or one
    // with a ".." part is refused with an error line.
    static bool AcceptsDataPath(std::string_view relativePath);

    static bool Exists(const std::string& path);
    // The whole content of a regular file inside the data folder (links resolved), at most
    // SafeFile::kSaveLimit bytes; throws StorageError when it cannot be read.
    static std::string ReadText(const std::string& path);
    // Writes a new temporary file of a unique name beside `path` (created exclusively, never
    // through a link), syncs it, renames it over `path` and syncs the folder, so the old content
    // stays whole until the new one is on disk. Throws StorageError on failure.
    static void WriteText(const std::string& path, std::string_view text);
    // The start of the temporary files' names WriteText goes through for `path`.
    static std::string TemporaryPath(const std::string& path);
    // Deletes the file when it exists; throws StorageError when it cannot.
    static void Remove(const std::string& path);
};

} // namespace engine
