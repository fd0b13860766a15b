#pragma once

#include <bitset>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchSource.h"

namespace engine {

// A run's input as JSON lines: first the run's seed and the content's hash, then one line per frame
// with its delta time, its touches, the keys that went down and up, and the text typed:
//   {"recording":"royal-feast input","version":1,"seed":7,"content":"0123456789abcdef"}
//   {"dt":0.016666668,"touches":[{"id":0,"x":270,"y":480,"dx":0,"dy":0,"phase":"Began"}]}
// Numbers are written in their shortest exact form, so a replay feeds the game the very same values.
class InputRecorder {
public:
    // False with the reason when the file cannot be written.
    bool Open(const std::filesystem::path& file, int seed, const std::string& contentHash,
              std::string& error);
    // Appends the current frame's input (as the input service read it) and the delta time it runs with.
    void RecordFrame(float deltaTime);
    bool IsOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
    std::string line_; // reused from frame to frame
};

// A recording played back through the touch path: each frame gets the recorded touches and keys, and
// the loop runs it with the recorded delta time.
class InputReplay : public TouchSource {
public:
    // The whole file, checked; null with the reason (naming the line) when it is damaged.
    static std::shared_ptr<InputReplay> Load(const std::filesystem::path& file, std::string& error);

    int Seed() const { return seed_; }
    const std::string& ContentHash() const { return contentHash_; }
    std::size_t FrameCount() const { return frames_.size(); }
    // Every recorded frame has begun.
    bool Finished() const { return next_ >= frames_.size(); }
    // The delta time of the frame last begun (the first frame's before any).
    float DeltaTime() const;

    void BeginFrame(InputFrame& frame) override;

    struct Frame {
        float deltaTime = 0;
        std::vector<Touch> touches;
        std::bitset<kKeyCount> pressed;
        std::bitset<kKeyCount> released;
        std::string text;
    };

private:
    int seed_ = 0;
    std::string contentHash_;
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
};

} // namespace engine
