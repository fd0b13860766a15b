/*
 * Carries a run's record and replay options from startup into the frame loop. Prepare comes first,
 * because it computes the content hash that StartRecording passes on and loads the replay that the
 * other methods consult. With a replay loaded, its seed, input and delta times take the place of
 * the live ones.
 */
#include "app/InputTape.h"

#include "app/CommandLine.h"
#include "platform/assets/ContentHash.h"
#include "platform/core/RunSeed.h"
#include "platform/input/Input.h"

bool InputTape::Prepare(const CommandLine& options, std::string& error) {
    if (options.recordFile.empty() && options.replayFile.empty()) return true;
    contentHash_ = engine::ContentHash(options.contentDir);
    if (options.replayFile.empty()) return true;
    replay_ = engine::InputReplay::Load(options.replayFile, error);
    if (!replay_) return false;
    if (replay_->ContentHash() != contentHash_) {
        error = "the recording " + options.replayFile + " was made with other content (" +
                replay_->ContentHash() + ", this content is " + contentHash_ + "); it is not replayed";
        // A refused replay is dropped, so Replaying and Seed then answer as if none was given.
        replay_.reset();
        return false;
    }
    return true;
}

std::optional<int> InputTape::Seed() const {
    if (!replay_) return std::nullopt;
    return replay_->Seed();
}

bool InputTape::StartRecording(const CommandLine& options, std::string& error) {
    if (options.recordFile.empty()) return true;
    return recorder_.Open(options.recordFile, engine::RunSeed::Get(), contentHash_, error);
}

void InputTape::InstallReplay() const {
    if (replay_) engine::Input::SetSource(replay_);
}

float InputTape::FrameDelta(float measured) {
    const float delta = replay_ ? replay_->DeltaTime() : measured;
    // Under a replay the recorded delta is written again, not the measured one.
    recorder_.RecordFrame(delta);
    return delta;
}
