#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"

struct CommandLine;

// --record and --replay around the frame loop: the recording takes each frame's input and delta
// time; the replay stands in for the player's finger and sets both, from the recorded seed.
class InputTape {
public:
    // Before anything is seeded or loaded: reads the replay and checks that it was made with this
    // content. False with the one line that refuses it.
    bool Prepare(const CommandLine& options, std::string& error);
    // The seed the replay was recorded with.
    std::optional<int> Seed() const;
    // Once the run's seed is known: opens the recording. False with the reason.
    bool StartRecording(const CommandLine& options, std::string& error);
    // Once the scene is loaded: the replay becomes the input source.
    void InstallReplay() const;
    bool Replaying() const { return replay_ != nullptr; }

    // After the frame's input was read: the delta time the frame runs with (the recorded one under a
    // replay), written to the recording with that input.
    float FrameDelta(float measured);
    // The replay has played its last frame.
    bool Finished() const { return replay_ && replay_->Finished(); }

private:
    std::string contentHash_;
    std::shared_ptr<engine::InputReplay> replay_;
    engine::InputRecorder recorder_;
};
