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

std::string LastPart(const std::string& assetPath) {
    const std::size_t slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// Authored paths stay inside the content folder.
bool InsideContent(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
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
    PcmData pcm;
    std::string problem;
    const bool ogg = path.extension() == ".ogg";
    if (!(ogg ? OggReader::Read(path, pcm, problem) : WavReader::Read(path, pcm, problem))) {
        pcm_.reset();
        Debug::LogError("Cannot read the sound file " + path.generic_string() + ": " + problem);
        return false;
    }
    SetPcm(pcm, ogg);
    return true;
}

// The mixer reads any rate; converting up front only saves it the work for short effects. A long
// stream (the music) keeps its own rate, which halves its memory.
void AudioClip::SetPcm(const PcmData& pcm, bool keepRate) {
    pcm_ = std::make_shared<const PcmData>(
        AudioOutput::Silent() || keepRate ? pcm : Resample(pcm, AudioEngine::kSampleRate));
}

} // namespace engine
