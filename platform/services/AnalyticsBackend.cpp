#include "platform/services/AnalyticsBackend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AnalyticsBackend>& Current() {
    static std::unique_ptr<AnalyticsBackend> backend;
    return backend;
}

// Members keep the order they are written in: status, name, score.
using Line = nlohmann::ordered_json;

Line ProgressionLine(ProgressionStatus status, std::string_view name) {
    Line line;
    line["status"] = ProgressionStatusName(status);
    line["name"] = name;
    return line;
}

// O_NONBLOCK: a FIFO planted at the name fails at once instead of blocking the game; O_NOFOLLOW: a
// planted link is not written through; the descriptor is checked to be a regular file.
bool AppendLine(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        written += ok ? static_cast<std::size_t>(n) : 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "start";
}

AnalyticsBackend& AnalyticsBackend::Instance() {
    std::unique_ptr<AnalyticsBackend>& backend = Current();
    if (!backend) backend = std::make_unique<DesktopAnalyticsBackend>();
    return *backend;
}

std::unique_ptr<AnalyticsBackend> AnalyticsBackend::SetInstance(std::unique_ptr<AnalyticsBackend> backend) {
    return std::exchange(Current(), std::move(backend));
}

DesktopAnalyticsBackend::DesktopAnalyticsBackend(std::filesystem::path folder)
    : file_(std::move(folder) / kFileName) {}

void DesktopAnalyticsBackend::InitialiseSocialNetwork() {
    Debug::Log("Social network initialised");
}

void DesktopAnalyticsBackend::SetBuildVersion(std::string_view version) {
    Line line;
    line["version"] = version;
    Append(line.dump());
}

void DesktopAnalyticsBackend::AddProgressionEvent(ProgressionStatus status, std::string_view name) {
    Append(ProgressionLine(status, name).dump());
}

void DesktopAnalyticsBackend::AddProgressionEvent(ProgressionStatus status, std::string_view name,
                                                  std::int32_t score) {
    Line line = ProgressionLine(status, name);
    line["score"] = score;
    Append(line.dump());
}

void DesktopAnalyticsBackend::Append(const std::string& line) const {
    Debug::Log("Analytics " + line);
    if (!file_) return;
    // Opened per event: events are few, and every finished line is on disk if the game stops.
    if (!AppendLine(*file_, line + '\n')) Debug::LogError("Analytics could not write " + file_->string());
}

} // namespace engine
