#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail": the status as the analytics files write it.
std::string_view ProgressionStatusName(ProgressionStatus status);

// The analytics SDK (progression events and the build version) and the social-network SDK the
// game initialises at start. What lies behind them is the back end's business.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;

    virtual void InitialiseSocialNetwork() = 0;
    // For every platform at once.
    virtual void SetBuildVersion(std::string_view version) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view name, std::int32_t score) = 0;

    // The back end in use; a desktop back end that only logs until another is installed.
    static AnalyticsBackend& Instance();
    // Installs a back end and hands back the previous one; nullptr goes back to the logging one.
    static std::unique_ptr<AnalyticsBackend> SetInstance(std::unique_ptr<AnalyticsBackend> backend);
};

// The desktop stand-in: every call becomes a log line and, given a folder, one JSON object per line
// of `analytics.jsonl` in it, so a run can be checked against its saved data afterwards.
class DesktopAnalyticsBackend : public AnalyticsBackend {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    DesktopAnalyticsBackend() = default; // log only
    explicit DesktopAnalyticsBackend(std::filesystem::path folder);

    void InitialiseSocialNetwork() override;
    void SetBuildVersion(std::string_view version) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view name) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view name, std::int32_t score) override;

private:
    void Append(const std::string& line) const;

    std::optional<std::filesystem::path> file_;
};

// One progression event as a back end received it.
struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;
    std::optional<std::int32_t> score; // complete and fail only

    bool operator==(const ProgressionEvent&) const = default;
};

// Keeps the calls it receives, in order, for tests.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void InitialiseSocialNetwork() override { ++socialNetworkInitialisations; }
    void SetBuildVersion(std::string_view version) override { buildVersions.emplace_back(version); }
    void AddProgressionEvent(ProgressionStatus status, std::string_view name) override {
        events.push_back({status, std::string(name), std::nullopt});
    }
    void AddProgressionEvent(ProgressionStatus status, std::string_view name, std::int32_t score) override {
        events.push_back({status, std::string(name), score});
    }

    int socialNetworkInitialisations = 0;
    std::vector<std::string> buildVersions;
    std::vector<ProgressionEvent> events;
};

} // namespace engine
