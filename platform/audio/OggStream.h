#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An Ogg Vorbis sound decoded while it plays, a window of frames at a time, instead of all at once when
// it loads: the minute of music would be megabytes of samples, and decoding it would hold up the start.
// One stream per playing voice, over encoded bytes the clip shares. Frames are read in rising order,
// starting again from the first after a loop; the samples are exactly those OggReader::Parse gives.
// Reading never allocates (the decoder's memory is taken when the stream opens).
class OggStream {
public:
    static constexpr int kWindowFrames = 2048;

    // A stream at its first frame; null when the bytes are no playable Ogg Vorbis sound (OggReader::Inspect
    // says why) or announce no frame.
    static std::unique_ptr<OggStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return frames_; } // as the stream announces it
    // The Channels() samples of frame `index` < Frames(), valid until the next call. A frame behind the
    // window decodes again from the start, except the first, which is kept for a loop's seam; a stream
    // that ends before its announced length reads as silence.
    const float* Frame(std::size_t index);

private:
    struct Decoder;

    OggStream() = default;
    bool DecodeNext();
    void Rewind();

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::unique_ptr<Decoder> decoder_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::size_t frames_ = 0;
    std::vector<float> window_; // kWindowFrames frames from `base_`, `count_` of them decoded
    std::size_t base_ = 0;
    std::size_t count_ = 0;
    std::vector<float> first_;   // frame 0
    std::vector<float> silence_; // one frame of zeros
};

} // namespace engine
