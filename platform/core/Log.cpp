/*
 * Turns each debug message into a LogLine and hands it to a single process-wide sink. The level
 * methods all go through Debug::Write, which picks the sink set by SetSink or, when that is null,
 * a stderr console built on first use. LogCapture installs itself on construction and puts the
 * earlier sink back on destruction, so nested captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include "platform/scene/Object.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

class ConsoleSink : public LogSink {
public:
    ConsoleSink() : logger_(spdlog::stderr_color_st("royal-feast")) { logger_->set_pattern("[%l] %v"); }

    void Write(const LogLine& line) override {
        // Exception has no branch of its own and prints as an error.
        const spdlog::level::level_enum level = line.level == LogLevel::Info      ? spdlog::level::info
                                                : line.level == LogLevel::Warning ? spdlog::level::warn
                                                                                  : spdlog::level::err;
        // The text is passed as an argument, so braces in it print literally.
        if (line.context.empty())
            logger_->log(level, "{}", line.text);
        else
            logger_->log(level, "{} (on {})", line.text, line.context);
    }

private:
    std::shared_ptr<spdlog::logger> logger_;
};

// Returns the pointer by reference so that SetSink can assign through it.
LogSink*& CurrentSink() {
    static LogSink* sink = nullptr;
    return sink;
}

LogSink& Console() {
    static ConsoleSink console;
    return console;
}

} // namespace

void Debug::Write(LogLevel level, std::string_view text, const Object* context) {
    // The line holds the context's name, not the object, so a captured line can outlive it.
    LogLine line{level, std::string(text), context ? context->GetName() : std::string()};
    LogSink* sink = CurrentSink();
    (sink ? *sink : Console()).Write(line);
}

void Debug::Log(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Debug::LogWarning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Debug::LogError(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}
void Debug::LogException(const std::exception& e, const Object* context) {
    Write(LogLevel::Exception, e.what(), context);
}

LogSink* Debug::SetSink(LogSink* sink) {
    LogSink* previous = CurrentSink();
    CurrentSink() = sink;
    return previous;
}

LogCapture::LogCapture() : previous_(Debug::SetSink(this)) {}
LogCapture::~LogCapture() {
    Debug::SetSink(previous_);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& l : lines_)
        if (l.level == level) texts.push_back(l.text);
    return texts;
}

// Matches the whole text and ignores the context: "load" does not count "load failed".
std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level && l.text == text; }));
}

} // namespace engine
