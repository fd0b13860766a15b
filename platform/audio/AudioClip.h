#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/audio/OggStream.h"
#include "platform/audio/PcmData.h"

namespace engine {

// A sound: decoded samples at the mixer's rate (at the file's own under a silent run), read from a WAV file
// under the content folder when the clip asset loads (content/audio/clips/Coin.json names
// audio/wav/Coin.wav). An Ogg Vorbis file (the music) is kept encoded and decoded as it plays, one stream
// per voice. A file that cannot be read is reported in one error line naming it; the clip then stays
// silent and the game carries on.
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

    // Seconds, channels (1 or 2), frames per second and frames of the sound.
    float Length() const;
    int Channels() const;
    int Frequency() const;
    std::size_t Frames() const;
    // Whether the clip plays from its encoded file (OpenStream) rather than from decoded samples.
    bool Streamed() const { return encoded_ != nullptr; }
    // The decoded samples, shared with the voices playing them, so a sound may outlive its asset. Empty
    // when unreadable. A streamed clip decodes all of its file on the first call (for tools and tests:
    // the game plays it through OpenStream).
    const std::shared_ptr<const PcmData>& Data() const;
    // A stream at the start of a streamed clip's sound; null for any other clip.
    std::unique_ptr<OggStream> OpenStream() const;

private:
    void SetPcm(const PcmData& pcm);

    std::string clipName_;
    mutable std::shared_ptr<const PcmData> pcm_;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    int streamChannels_ = 0;
    int streamRate_ = 0;
    std::size_t streamFrames_ = 0;
};

} // namespace engine
