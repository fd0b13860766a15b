/*
 * Writes the current frame's input to a file as JSON lines and plays such a file back as a touch
 * source. The recorder reads through Input's static calls, so RecordFrame has to run after
 * Input::Update has filled the frame. Loading checks the lines before it hands out a replay, which
 * lets playback copy frames without checks of its own. During playback only next_ moves:
 * BeginFrame advances it and DeltaTime looks one behind it.
 */
#include "platform/input/InputRecording.h"

#include "platform/input/Input.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

namespace engine {
namespace {

constexpr const char* kKind = "royal-feast input";
constexpr int kVersion = 1;
// Indexed by the number of a TouchPhase both when writing and when reading, so the order here must
// be that of the enumerators.
constexpr std::array<const char*, 5> kPhases{"Began", "Moved", "Stationary", "Ended", "Canceled"};

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
        } else {
            out += c;
        }
    }
}

// The first held key opens the list, so a frame without keys gets no member at all, which ReadKeys
// takes as none. Keys 0 and 3 under "down" give ,"down":[0,3]. Keys are stored by their number in
// Key, so reordering that enum changes what existing recordings mean.
void AppendKeys(std::string& out, const char* member, bool (*held)(Key)) {
    bool first = true;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (!held(static_cast<Key>(k))) continue;
        fmt::format_to(std::back_inserter(out), "{}{}", first ? fmt::format(",\"{}\":[", member) : ",", k);
        first = false;
    }
    if (!first) out += ']';
}

// Thrown while reading a recording; the message becomes the reason the replay is refused.
struct Damaged {
    std::string what;
};

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) throw Damaged{fmt::format("no \"{}\"", name)};
    return *it;
}

float Number(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_number()) throw Damaged{fmt::format("\"{}\" is not a number", name)};
    const auto number = value.get<double>();
    if (!std::isfinite(number)) throw Damaged{fmt::format("\"{}\" is not finite", name)};
    return static_cast<float>(number);
}

TouchPhase Phase(const nlohmann::json& touch) {
    const nlohmann::json& name = Member(touch, "phase");
    // A phase that is not a string matches no name and ends in the same refusal as an unknown one.
    for (std::size_t i = 0; i < kPhases.size(); ++i)
        if (name.is_string() && name.get<std::string>() == kPhases[i]) return static_cast<TouchPhase>(i);
    throw Damaged{"unknown touch phase"};
}

void ReadKeys(const nlohmann::json& line, const char* name, std::bitset<kKeyCount>& keys) {
    const auto it = line.find(name);
    if (it == line.end()) return;
    if (!it->is_array()) throw Damaged{fmt::format("\"{}\" is not a list", name)};
    for (const nlohmann::json& key : *it) {
        // With 29 keys, 0 to 28 pass. The range has to be checked before the set below, because
        // bitset throws std::out_of_range past its end and Load does not catch that.
        if (!key.is_number_unsigned() || key.get<std::size_t>() >= kKeyCount)
            throw Damaged{fmt::format("unknown key in \"{}\"", name)};
        keys.set(key.get<std::size_t>());
    }
}

InputReplay::Frame ReadFrame(const nlohmann::json& line) {
    if (!line.is_object()) throw Damaged{"not an object"};
    InputReplay::Frame frame;
    frame.deltaTime = Number(line, "dt");
    if (frame.deltaTime < 0) throw Damaged{"negative \"dt\""};
    if (const auto touches = line.find("touches"); touches != line.end()) {
        // InputFrame silently drops touches past its capacity, so a longer list is refused here
        // instead of being replayed in part.
        if (!touches->is_array() || touches->size() > InputFrame::kMaxTouches)
            throw Damaged{"\"touches\" is not a list of at most ten touches"};
        for (const nlohmann::json& t : *touches) {
            if (!t.is_object()) throw Damaged{"a touch is not an object"};
            const nlohmann::json& id = Member(t, "id");
            if (!id.is_number_integer()) throw Damaged{"\"id\" is not an integer"};
            frame.touches.push_back({id.get<int>(),
                                     {Number(t, "x"), Number(t, "y")},
                                     {Number(t, "dx"), Number(t, "dy")},
                                     Phase(t)});
        }
    }
    ReadKeys(line, "down", frame.pressed);
    ReadKeys(line, "up", frame.released);
    if (const auto text = line.find("text"); text != line.end()) {
        if (!text->is_string()) throw Damaged{"\"text\" is not a text"};
        frame.text = text->get<std::string>();
    }
    return frame;
}

void ReadHeader(const nlohmann::json& line, int& seed, std::string& content) {
    // The object check comes first because value() throws on anything else. A "recording" that is
    // not a string makes it throw too, and Load reports that as a line that is not JSON of a
    // recording.
    if (!line.is_object() || line.value("recording", "") != kKind)
        throw Damaged{"not a royal-feast input recording"};
    if (line.value("version", 0) != kVersion) throw Damaged{"an unknown version of the recording"};
    const nlohmann::json& s = Member(line, "seed");
    const nlohmann::json& c = Member(line, "content");
    // The largest seed let through is 2147483647, so the conversion to int below cannot overflow.
    if (!s.is_number_unsigned() || s.get<std::uint64_t>() > 0x7fffffffu) throw Damaged{"a bad \"seed\""};
    if (!c.is_string()) throw Damaged{"a bad \"content\""};
    seed = s.get<int>();
    content = c.get<std::string>();
}

} // namespace

// An existing file is emptied on opening. The error is set only on failure, and the header goes
// out as the first line, where Load expects it.
bool InputRecorder::Open(const std::filesystem::path& file, int seed, const std::string& contentHash,
                         std::string& error) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file.generic_string();
        return false;
    }
    line_.clear();
    fmt::format_to(std::back_inserter(line_),
                   "{{\"recording\":\"{}\",\"version\":{},\"seed\":{},\"content\":\"", kKind, kVersion, seed);
    AppendEscaped(line_, contentHash);
    line_ += "\"}\n";
    out_ << line_;
    return true;
}

void InputRecorder::RecordFrame(float deltaTime) {
    // Without an open file this does nothing, so the frame loop may call it whether or not a
    // recording runs.
    if (!out_.is_open()) return;
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "{{\"dt\":{}", deltaTime);
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch& t = Input::GetTouch(i);
        fmt::format_to(std::back_inserter(line_),
                       "{}{{\"id\":{},\"x\":{},\"y\":{},\"dx\":{},\"dy\":{},\"phase\":\"{}\"}}",
                       i == 0 ? ",\"touches\":[" : ",", t.fingerId, t.position.x, t.position.y,
                       t.deltaPosition.x, t.deltaPosition.y, kPhases[static_cast<std::size_t>(t.phase)]);
    }
    // The loop opened the list at its first touch, so it is closed only when there was one.
    if (count > 0) line_ += ']';
    AppendKeys(line_, "down", &Input::GetKeyDown);
    AppendKeys(line_, "up", &Input::GetKeyUp);
    if (const std::string_view text = Input::InputString(); !text.empty()) {
        line_ += ",\"text\":\"";
        AppendEscaped(line_, text);
        line_ += '"';
    }
    line_ += "}\n";
    out_ << line_;
    out_.flush(); // a run that ends abruptly keeps every frame played so far
}

// The first line must be the header and each later one a frame. A blank line is refused, as it
// does not parse, while the newline that ends the last line adds no line. A file with only a
// header loads as a replay that is finished from the start.
std::shared_ptr<InputReplay> InputReplay::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + file.generic_string();
        return nullptr;
    }
    auto replay = std::make_shared<InputReplay>();
    std::string text;
    std::size_t number = 0;
    try {
        while (std::getline(in, text)) {
            // Counted before parsing, so that an error names the line being read.
            ++number;
            const nlohmann::json line = nlohmann::json::parse(text);
            if (number == 1)
                ReadHeader(line, replay->seed_, replay->contentHash_);
            else
                replay->frames_.push_back(ReadFrame(line));
        }
        if (number == 0) throw Damaged{"the file is empty"};
    } catch (const nlohmann::json::exception&) {
        // Syntax errors and the library's own type errors both arrive here. The partly filled
        // replay is released on return.
        error = fmt::format("the recording {} is damaged: line {} is not JSON of a recording",
                            file.generic_string(), number);
        return nullptr;
    } catch (const Damaged& damaged) {
        error = fmt::format("the recording {} is damaged: line {}: {}", file.generic_string(), number,
                            damaged.what);
        return nullptr;
    }
    return replay;
}

float InputReplay::DeltaTime() const {
    if (frames_.empty()) return 0;
    // next_ is one past the frame last begun: after the first BeginFrame it is 1 and this reads
    // frame 0. Once the replay is finished, the last frame's time keeps being returned.
    return frames_[next_ == 0 ? 0 : next_ - 1].deltaTime;
}

// Only adds to the frame, relying on InputWorld::Update to have cleared it. After the last
// recorded frame it adds nothing, so the game sees no input.
void InputReplay::BeginFrame(InputFrame& frame) {
    if (Finished()) return;
    const Frame& f = frames_[next_++];
    for (const Touch& t : f.touches)
        frame.AddTouch(t);
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (f.pressed.test(k)) frame.PressKey(static_cast<Key>(k));
        if (f.released.test(k)) frame.ReleaseKey(static_cast<Key>(k));
    }
    frame.AppendText(f.text);
}

} // namespace engine
