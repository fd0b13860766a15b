#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

// One line of the debug log. `context` is the name of the context object, empty when none.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;

    bool operator==(const LogLine&) const = default;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The debug log: fixed texts at four levels, each optionally tied to a scene object.
struct Debug {
    static void Log(std::string_view text, const Object* context = nullptr);
    static void LogWarning(std::string_view text, const Object* context = nullptr);
    static void LogError(std::string_view text, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context);

    // Replaces the console sink; nullptr restores it. Returns the previous sink.
    static LogSink* SetSink(LogSink* sink);
};

// Collects log lines instead of printing them while it lives, for tests that assert exact lines.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override { lines_.push_back(line); }
    const std::vector<LogLine>& Lines() const { return lines_; }
    // Texts of the lines at one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    std::size_t Count(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    LogSink* previous_ = nullptr;
};

} // namespace engine
