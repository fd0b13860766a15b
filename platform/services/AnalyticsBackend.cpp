#include "platform/services/AnalyticsBackend.h"

#include <fstream>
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
    std::ofstream out(*file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) Debug::LogError("Analytics could not write " + file_->string());
}

} // namespace engine
