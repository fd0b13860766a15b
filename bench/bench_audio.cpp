// The cost of the sound callback: sixteen voices (mono effects at assorted pitches and a looping stereo
// track) mixed into one 512-frame buffer, the size the SDL device asks for.

#include "platform/audio/AudioEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const engine::PcmData> Tone(int channels, float hertz, float seconds) {
    engine::PcmData pcm{channels, engine::AudioEngine::kSampleRate, {}};
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioEngine::kSampleRate);
    pcm.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = 0.1f * std::sin(6.2831853f * hertz * static_cast<float>(i / channels) /
                                         engine::AudioEngine::kSampleRate);
    return std::make_shared<const engine::PcmData>(std::move(pcm));
}

void MixSixteenVoices(benchmark::State& state) {
    engine::AudioEngine engine;
    const auto effect = Tone(1, 440, 2);
    engine.Start(Tone(2, 220, 2), {0.5f, 1, true});
    for (int i = 1; i < 16; ++i)
        engine.Start(effect, {0.5f, 0.75f + 0.05f * static_cast<float>(i), true});
    std::vector<float> out(512 * engine::AudioEngine::kChannels);
    for (auto _ : state) {
        engine.MixInto(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(MixSixteenVoices);

} // namespace
