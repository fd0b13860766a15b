/*
 * Writes events as JSON lines straight to a file descriptor. Open must succeed with a non-empty
 * path before Write does anything, and the descriptor stays open until the destructor. Text,
 * TextArray and Number turn values into the JSON that Write pastes in unchanged. The first failed
 * write sets failed_, and later events are dropped.
 */
#include "app/EventLog.h"

#include "platform/core/Time.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool EventLog::Open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    path_ = path;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot write the events file " + path + ": " + std::strerror(errno);
        return false;
    }
    // Blocking again from here on: a reader at the other end of a pipe sets the pace.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

void EventLog::Write(std::string_view event, std::initializer_list<Member> members) {
    if (fd_ < 0 || failed_) return;
    std::string line = "{\"event\":" + Text(event);
    // Names and values go in unescaped, so callers pass plain names and finished JSON.
    for (const Member& m : members)
        line.append(",\"").append(m.name).append("\":").append(m.json);
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", static_cast<double>(engine::Time::Now()));
    line += ",\"frame\":" + std::to_string(engine::Time::FrameCount()) + ",\"time\":" + time + "}\n";
    // Written whole at once, so a run stopped half-way still leaves whole lines.
    std::size_t written = 0;
    // A write may take only part of the line or be interrupted by a signal; the loop goes on from
    // the first unwritten byte.
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "royal-feast: cannot write the events file %s: %s\n", path_.c_str(),
                         n < 0 ? std::strerror(errno) : "nothing written");
            failed_ = true;
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}
std::string EventLog::Text(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string EventLog::TextArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        json += (i ? "," : "") + Text(texts[i]);
    return json + "]";
}
