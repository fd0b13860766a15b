#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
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

    // Empty path: events are dropped. False with a reason when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out_.is_open(); }
    void Write(std::string_view event, std::initializer_list<Member> members = {});

    static std::string Number(std::int64_t value) { return std::to_string(value); }
    static std::string Text(std::string_view text);
    static std::string TextArray(const std::vector<std::string>& texts);

private:
    std::ofstream out_;
};
