/*
 * Makes sounds for tests, measures samples and steps the mixer's clock. Generated sounds hold
 * float samples interleaved by frame, while the measuring functions count single elements of a
 * span, so a frame index from them is right for one channel. Capture and Run both step the one
 * static SoundMixer.
 */
#include "tests/engine/sound/support/Signals.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "tests/support/Folders.h"

namespace test {

std::shared_ptr<engine::SampleData> Sine(double frequency, double seconds, int channels, int rate, float amplitude) {
    auto data = std::make_shared<engine::SampleData>();
    data->channels = channels;
    data->rate = rate;
    // Rounding keeps a product such as 23999.999 from losing a frame: 0.5 s at 48000 gives 24000.
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    for (size_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
        for (int channel = 0; channel < channels; ++channel) {
            data->samples.push_back(value);
        }
    }
    return data;
}

std::shared_ptr<engine::SampleData> Click(int frames) {
    auto data = std::make_shared<engine::SampleData>();
    data->samples.assign(static_cast<size_t>(frames), 0.0f);
    // `frames` must be at least 1 for this sample to exist.
    data->samples[0] = 1;
    return data;
}

std::string WavBytes(const engine::SampleData& data) {
    TempFolder folder;
    const std::string path = folder / "sound.wav";
    SF_INFO info{};
    info.samplerate = data.rate;
    info.channels = data.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw std::runtime_error("cannot write a test sound");
    }
    sf_writef_float(file, data.samples.data(), data.FrameCount());
    // Closing completes the file on disk, so it comes before the bytes are read back.
    sf_close(file);
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

double Rms(std::span<const float> samples) {
    double sum = 0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double ToneFrequency(std::span<const float> samples, int rate) {
    int64_t first = -1;
    int64_t last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            first = first < 0 ? static_cast<int64_t>(i) : first;
            last = static_cast<int64_t>(i);
            ++crossings;
        }
    }
    // Crossings enclose one period fewer than their count: rises at 48, 96 and 144 at rate 48000
    // give 2 * 48000 / 96 = 1000 Hz. A single rise encloses none and gives 0.
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first) : 0;
}

int64_t FirstAbove(std::span<const float> samples, float threshold) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > threshold) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

int64_t LastAbove(std::span<const float> samples, float threshold) {
    // The index is tested before it is decremented, so 0 is still visited and an empty span ends
    // at once.
    for (size_t i = samples.size(); i-- > 0;) {
        if (std::abs(samples[i]) > threshold) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

std::shared_ptr<const engine::SoundRecording> Capture(double seconds, double step) {
    auto recording = engine::SoundMixer::Record(seconds);
    for (int frame = 0; !recording->IsDone(); ++frame) {
        if (frame > 100000) {
            throw std::runtime_error("the recording never ended");
        }
        engine::SoundMixer::Advance(step);
    }
    return recording;
}

void Run(double seconds, double step) {
    // The 1e-9 keeps rounding in the running sum from adding a step. A time between steps is
    // overshot: 0.1 s in steps of 0.04 takes 3, to 0.12.
    for (double done = 0; done + 1e-9 < seconds; done += step) {
        engine::SoundMixer::Advance(step);
    }
}

}  // namespace test
