#include "platform/services/Storage.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes and flushes the whole text to disk before the caller renames the file into place.
void WriteWhole(const std::string& path, std::string_view text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw StorageError("Cannot write " + path + ": " + Reason());
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
        ::fsync(::fileno(file.get())) != 0)
        throw StorageError("Cannot write " + path + ": " + Reason());
    if (std::fclose(file.release()) != 0) throw StorageError("Cannot write " + path + ": " + Reason());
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
    std::error_code error;
    if (!fs::is_regular_file(path, error)) throw StorageError("Cannot read " + path + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StorageError("Cannot read " + path + ": " + Reason());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw StorageError("Cannot read " + path + ": " + Reason());
    return std::move(text).str();
}

std::string Storage::TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

void Storage::WriteText(const std::string& path, std::string_view text) {
    const std::string temporary = TemporaryPath(path);
    try {
        WriteWhole(temporary, text);
    } catch (const StorageError&) {
        std::error_code ignored;
        if (fs::is_regular_file(temporary, ignored)) fs::remove(temporary, ignored);
        throw;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (!error) return;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw StorageError("Cannot write " + path + ": " + error.message());
}

void Storage::Remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) throw StorageError("Cannot remove " + path + ": " + error.message());
}

} // namespace engine
