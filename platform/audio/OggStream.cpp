/*
 * Serves Vorbis samples through a sliding window of decoded frames. Open checks the bytes, sets up
 * the decoder, fills the first window and keeps a copy of frame 0. Frame then answers from the
 * window, decoding onwards when the index lies ahead and rewinding when it lies behind. base_ and
 * count_ must match the decoder's position, so only DecodeNext and Rewind change them.
 */
#include "platform/audio/OggStream.h"

#include "platform/audio/OggReader.h"

// The decoder itself is compiled once, with OggReader.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <string>

namespace engine {

struct OggStream::Decoder {
    stb_vorbis* vorbis = nullptr;
    ~Decoder() {
        if (vorbis) stb_vorbis_close(vorbis);
    }
};

std::unique_ptr<OggStream> OggStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    OggReader::Info info;
    std::string problem;
    if (!bytes || !OggReader::Inspect(*bytes, info, problem)) return nullptr;
    std::unique_ptr<OggStream> stream(new OggStream());
    stream->decoder_ = std::make_unique<Decoder>();
    int error = 0;
    stream->decoder_->vorbis =
        stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &error, nullptr);
    if (!stream->decoder_->vorbis) return nullptr;
    // Moving the shared pointer leaves the buffer where it is, so the decoder's view of it stays
    // valid while the stream holds it.
    stream->bytes_ = std::move(bytes);
    stream->channels_ = info.channels;
    stream->sampleRate_ = info.sampleRate;
    stream->frames_ = info.frames;
    const auto channels = static_cast<std::size_t>(info.channels);
    stream->window_.resize(static_cast<std::size_t>(kWindowFrames) * channels);
    stream->silence_.assign(channels, 0.0f);
    if (!stream->DecodeNext()) return nullptr;
    stream->first_.assign(stream->window_.begin(),
                          stream->window_.begin() + static_cast<std::ptrdiff_t>(channels));
    return stream;
}

// Defaulted here, where Decoder is complete, since the header only declares it.
OggStream::~OggStream() = default;

bool OggStream::DecodeNext() {
    // Steps past the window just served, for example from 2048 to 4096. Once the stream has ended
    // count_ is 0, so further calls leave base_ in place.
    base_ += count_;
    const int frames = stb_vorbis_get_samples_float_interleaved(decoder_->vorbis, channels_, window_.data(),
                                                                static_cast<int>(window_.size()));
    count_ = frames > 0 ? static_cast<std::size_t>(frames) : 0;
    return count_ > 0;
}

void OggStream::Rewind() {
    stb_vorbis_seek_start(decoder_->vorbis);
    base_ = 0;
    count_ = 0;
}

const float* OggStream::Frame(std::size_t index) {
    const auto channels = static_cast<std::size_t>(channels_);
    if (index >= base_ && index < base_ + count_) return window_.data() + (index - base_) * channels;
    // A loop back to 0 gets the kept copy without touching the decoder; the rewind waits until a
    // later frame is asked for.
    if (index == 0) return first_.data();
    if (index < base_) Rewind();
    while (index >= base_ + count_)
        if (!DecodeNext()) return silence_.data();
    return window_.data() + (index - base_) * channels;
}

} // namespace engine
