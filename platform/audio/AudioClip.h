#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/DefinitionAsset.h"
#include "platform/audio/PcmData.h"

namespace engine {

// A sound: decoded samples at the mixer's rate (at the file's own under a silent run), read from a WAV file
// under the content folder when the clip asset loads (content/audio/clips/Coin.json names
// audio/wav/Coin.wav). A file that cannot be read is reported in one error line naming it; the clip then
// stays silent and the game carries on.
class AudioClip : public DefinitionAsset {
    RF_OBJECT(AudioClip)

public:
    template <class V>
    void Fields(V& v) {
        DefinitionAsset::Fields(v);
        v("file", file);
    }

    std::string file; // path of the WAV or Ogg Vorbis file below the content folder

    // A clip made in code, converted to the mixer's rate.
    static std::unique_ptr<AudioClip> FromPcm(std::string name, const PcmData& pcm);

    // The clip's own name, the last part of its asset path ("Coin"), as sound objects are named after it.
    const std::string& GetName() const override;
    void OnLoaded(const std::filesystem::path& contentRoot) override;
    // Reads and converts a WAV or Ogg Vorbis file; false (logged, the clip silent) when it cannot be read.
    bool LoadFile(const std::filesystem::path& path);

    // Seconds, channels (1 or 2), frames per second and frames of the decoded sound.
    float Length() const { return pcm_ ? pcm_->Seconds() : 0.0f; }
    int Channels() const { return pcm_ ? pcm_->channels : 0; }
    int Frequency() const { return pcm_ ? pcm_->sampleRate : 0; }
    std::size_t Frames() const { return pcm_ ? pcm_->Frames() : 0; }
    // Shared with the voices playing it, so a sound may outlive its asset. Empty when unreadable.
    const std::shared_ptr<const PcmData>& Data() const { return pcm_; }

private:
    void SetPcm(const PcmData& pcm, bool keepRate = false);

    std::string clipName_;
    std::shared_ptr<const PcmData> pcm_;
};

} // namespace engine
