#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Tells which files of a content folder changed since the last look, as paths relative to the
// folder with forward slashes ("defs/CoreDef.json"). On Linux the kernel reports writes and renames
// as they happen (inotify, every folder of the tree watched); elsewhere, or when inotify is not
// there, the folder is scanned for changed modification times once per second.
class ContentWatcher {
public:
    enum class Mode { Native, Poll };

    explicit ContentWatcher(std::filesystem::path root, Mode mode = Mode::Native);
    ~ContentWatcher();
    ContentWatcher(const ContentWatcher&) = delete;
    ContentWatcher& operator=(const ContentWatcher&) = delete;

    Mode ActiveMode() const { return mode_; }

    // Never blocks. Each changed file once, sorted, however often it was written since the last call.
    std::vector<std::string> Changes();

private:
    struct Native;
    using Stamps = std::unordered_map<std::string, std::filesystem::file_time_type>;

    void Scan(Stamps& out) const;
    std::vector<std::string> PollChanges();

    std::filesystem::path root_;
    Mode mode_;
    std::unique_ptr<Native> native_;
    Stamps stamps_;
    std::chrono::steady_clock::time_point lastPoll_;
};

} // namespace engine
