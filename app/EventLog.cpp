#include "app/EventLog.h"

#include "platform/core/Time.h"

#include <cstdio>

bool EventLog::Open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) error = "cannot write the events file " + path;
    return static_cast<bool>(out_);
}

void EventLog::Write(std::string_view event, std::initializer_list<Member> members) {
    if (!out_.is_open()) return;
    out_ << "{\"event\":" << Text(event);
    for (const Member& m : members)
        out_ << ",\"" << m.name << "\":" << m.json;
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", static_cast<double>(engine::Time::Now()));
    out_ << ",\"frame\":" << engine::Time::FrameCount() << ",\"time\":" << time << "}\n";
    out_.flush(); // a run stopped half-way still leaves whole lines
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
