/*
 * Holds a sound in one of two forms chosen by LoadFile: samples in pcm_, or a whole Ogg file in
 * encoded_ with its channels, rate and frame count beside it. OnLoaded checks the authored path
 * before loading, and the getters answer from whichever form is there. Data can add decoded
 * samples to an encoded clip, so encoded_, not pcm_, decides whether a clip is streamed.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OggReader.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(AudioClip)

namespace {

// "audio/clips/Coin" gives "Coin"; a path without a slash is returned whole.
std::string LastPart(const std::string& assetPath) {
    const std::size_t slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// Authored paths stay inside the content folder.
bool InsideContent(const std::filesystem::path& relative) {
    // On Windows "C:x.wav" is not absolute yet has a root name, which could replace the content
    // root when the two are joined.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Compares whole parts: "a..b.wav" passes, while "a/../b.wav" is refused even though it would
    // end up inside.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

} // namespace

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmData& pcm) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->clipName_ = LastPart(name);
    clip->SetPcm(pcm);
    return clip;
}

// Until OnLoaded or FromPcm has set the short name, the full asset path stands in for it.
const std::string& AudioClip::GetName() const {
    return clipName_.empty() ? DefinitionAsset::GetName() : clipName_;
}

void AudioClip::OnLoaded(const std::filesystem::path& contentRoot) {
    clipName_ = LastPart(DefinitionAsset::GetName());
    const std::filesystem::path relative(file);
    if (!InsideContent(relative)) {
        Debug::LogError("Cannot read the sound file \"" + file + "\" of " + DefinitionAsset::GetName() +
                        ": the path must name a file inside the content folder");
        return;
    }
    LoadFile(contentRoot / relative);
}

bool AudioClip::LoadFile(const std::filesystem::path& path) {
    // Both forms go first, so a failed load cannot leave the previous sound playing under the new
    // file.
    pcm_.reset();
    encoded_.reset();
    std::string problem;
    if (path.extension() == ".ogg") {
        std::vector<std::uint8_t> bytes;
        OggReader::Info info;
        if (!OggReader::ReadBytes(path, bytes, problem) || !OggReader::Inspect(bytes, info, problem)) {
            Debug::LogError("Cannot read the sound file " + path.generic_string() + ": " + problem);
            return false;
        }
        encoded_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        streamChannels_ = info.channels;
        streamRate_ = info.sampleRate;
        streamFrames_ = info.frames;
        return true;
    }
    PcmData pcm;
    if (!WavReader::Read(path, pcm, problem)) {
        Debug::LogError("Cannot read the sound file " + path.generic_string() + ": " + problem);
        return false;
    }
    SetPcm(pcm);
    return true;
}

float AudioClip::Length() const {
    // Tested before pcm_, which Data may have filled. 88200 frames at a rate of 44100 give 2
    // seconds.
    if (Streamed()) return static_cast<float>(streamFrames_) / static_cast<float>(streamRate_);
    return pcm_ ? pcm_->Seconds() : 0.0f;
}

int AudioClip::Channels() const {
    if (Streamed()) return streamChannels_;
    return pcm_ ? pcm_->channels : 0;
}

int AudioClip::Frequency() const {
    if (Streamed()) return streamRate_;
    return pcm_ ? pcm_->sampleRate : 0;
}

std::size_t AudioClip::Frames() const {
    if (Streamed()) return streamFrames_;
    return pcm_ ? pcm_->Frames() : 0;
}

const std::shared_ptr<const PcmData>& AudioClip::Data() const {
    if (!pcm_ && encoded_) {
        PcmData pcm;
        // Decoded once and kept, at the file's own rate since SetPcm is not involved. After a
        // failure pcm_ stays null, and the next call tries again.
        std::string problem;
        // The same file passed its checks when it loaded: only a stream cut short fails here.
        if (OggReader::Parse(*encoded_, pcm, problem)) pcm_ = std::make_shared<const PcmData>(std::move(pcm));
    }
    return pcm_;
}

std::unique_ptr<OggStream> AudioClip::OpenStream() const {
    return encoded_ ? OggStream::Open(encoded_) : nullptr;
}

// The mixer reads any rate; converting up front only saves it the work for short effects.
void AudioClip::SetPcm(const PcmData& pcm) {
    // Asked at each conversion, so a clip loaded before AudioOutput::Start turns on the silent run
    // is still resampled.
    pcm_ = std::make_shared<const PcmData>(AudioOutput::Silent() ? pcm
                                                                 : Resample(pcm, AudioEngine::kSampleRate));
}

} // namespace engine
