#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The run's events for tools and tests: one JSON object per line, each with the frame and the
// simulated time it happened at.
class EventLog {
public:
    // A member value, already written as JSON.
    struct Member {
        std::string_view name;
        std::string json;
    };

    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Empty path: events are dropped. False with a reason when the file cannot be opened for
    // writing (opened without blocking, so a FIFO nobody reads is refused rather than waited on).
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    // A failed write is one error line; the run goes on, and Failed() says so at its end.
    void Write(std::string_view event, std::initializer_list<Member> members = {});
    bool Failed() const { return failed_; }

    static std::string Number(std::int64_t value) { return std::to_string(value); }
    static std::string Text(std::string_view text);
    static std::string TextArray(const std::vector<std::string>& texts);

private:
    std::string path_;
    int fd_ = -1;
    bool failed_ = false;
};
