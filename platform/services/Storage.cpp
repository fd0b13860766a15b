#include "platform/services/Storage.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserFiles.h"
#endif

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DataDirState {
    std::string chosen;
    std::optional<std::string> resolved;
};

DataDirState& State() {
    static DataDirState state;
    return state;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DefaultDataDir() {
    if (std::string data = Environment("ROYAL_FEAST_DATA"); !data.empty()) return data;
    // Relative XDG folders are to be ignored, as the XDG rules say.
    if (const std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return xdg + "/royal-feast";
    if (const std::string home = Environment("HOME"); !home.empty())
        return home + "/.local/share/royal-feast";
    return "royal-feast";
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string Reason() {
    return std::strerror(errno);
}

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A new file of a unique name beside the target: created exclusively and never through a link, so
// a file or link planted at a guessable name can neither be written through nor become the save.
Descriptor CreateTemporary(const std::string& path, std::string& temporary) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // O_EXCL and O_NOFOLLOW make a guessed name harmless, so the names need only differ.
    static std::uint64_t counter = 0;
    std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter);
    Descriptor file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = Storage::TemporaryPath(path);
        for (int i = 0; i < 8; ++i)
            temporary += kLetters[random() % (sizeof kLetters - 1)];
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd >= 0 || errno != EEXIST) break;
    }
    if (file.fd < 0) throw StorageError("Cannot write " + path + ": " + Reason());
    return file;
}

// Writes and flushes the whole text to disk before the caller renames the file into place.
void WriteWhole(int fd, const std::string& path, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw StorageError("Cannot write " + path + ": " + Reason());
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) throw StorageError("Cannot write " + path + ": " + Reason());
}

// Temporary files of saves cut short (the game killed mid-save) are removed once a save succeeds:
// the old fixed name, and unique names older than a minute (a younger one may be another running
// game's save in progress). Links are removed themselves, never followed.
void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string legacy = target.filename().string() + ".tmp";
    const std::string prefix = fs::path(Storage::TemporaryPath(path)).filename().string();
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool unique = name.rfind(prefix, 0) == 0;
        if (name != legacy && !unique) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            continue;
        if (unique && now - info.st_mtime < 60) continue;
        ::unlink(it->path().c_str());
    }
}

// The rename itself is on disk once the folder is synced.
void SyncFolder(const std::string& path) {
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    Descriptor dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) ::fsync(dir.fd);
}

} // namespace

void Storage::SetDataDir(const std::string& path) {
    State().chosen = path;
    State().resolved.reset();
}

const std::string& Storage::DataDir() {
    DataDirState& state = State();
    if (state.resolved) return *state.resolved;
    state.resolved = WithoutTrailingSlashes(state.chosen.empty() ? DefaultDataDir() : state.chosen);
    std::error_code error;
    fs::create_directories(*state.resolved, error);
    if (error) Debug::LogError("Cannot create the data folder " + *state.resolved + ": " + error.message());
    return *state.resolved;
}

bool Storage::AcceptsDataPath(std::string_view relativePath) {
    const fs::path path(relativePath);
    bool inside = !relativePath.empty() && !path.is_absolute();
    for (const fs::path& part : path)
        if (part == "..") inside = false;
    if (!inside)
        Debug::LogError("The data path \"" + std::string(relativePath) +
                        "\" leaves the persistent data folder and is refused");
    return inside;
}

bool Storage::Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string Storage::ReadText(const std::string& path) {
    std::string text, problem;
    if (SafeFile::Read(path, SafeFile::kSaveLimit, text, problem, DataDir()) != SafeFile::Status::Ok)
        throw StorageError("Cannot read " + path + ": " + problem);
    return text;
}

std::string Storage::TemporaryPath(const std::string& path) {
    return path + ".tmp-";
}

void Storage::WriteText(const std::string& path, std::string_view text) {
    std::string temporary;
    {
        Descriptor file = CreateTemporary(path, temporary);
        try {
            WriteWhole(file.fd, path, text);
        } catch (const StorageError&) {
            ::unlink(temporary.c_str());
            throw;
        }
        const int closed = ::close(std::exchange(file.fd, -1));
        if (closed != 0) {
            ::unlink(temporary.c_str());
            throw StorageError("Cannot write " + path + ": " + Reason());
        }
    }
    // rename replaces a link at `path` itself, never the file it points to.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        throw StorageError("Cannot write " + path + ": " + reason);
    }
    SyncFolder(path);
    RemoveStaleTemporaries(path);
#ifdef __EMSCRIPTEN__
    PersistBrowserFiles(); // the browser's files are in memory until copied to IndexedDB
#endif
}

void Storage::Remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) throw StorageError("Cannot remove " + path + ": " + error.message());
}

} // namespace engine
