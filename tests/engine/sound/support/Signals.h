#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/sound/SoundMixer.h"

namespace test {

/// A sine of amplitude `amplitude`, `channels` alike, at `rate`.
std::shared_ptr<engine::SampleData> Sine(double frequency, double seconds, int channels = 1, int rate = 48000,
                                         float amplitude = 1);
/// One sample of 1, then `frames - 1` of silence.
std::shared_ptr<engine::SampleData> Click(int frames = 1);
/// The bytes of a 32-bit float WAV file of the samples.
std::string WavBytes(const engine::SampleData& data);

double Rms(std::span<const float> samples);
/// The frequency of a steady tone, from its upward zero crossings.
double ToneFrequency(std::span<const float> samples, int rate = 48000);
/// The first frame whose magnitude exceeds `threshold`, or -1.
int64_t FirstAbove(std::span<const float> samples, float threshold);
/// The last such frame, or -1.
int64_t LastAbove(std::span<const float> samples, float threshold);

/// Steps the mixer's fixed clock until the recording is whole, and gives it.
std::shared_ptr<const engine::SoundRecording> Capture(double seconds, double step = 1.0 / 60);
/// Steps the mixer's clock by this much, in frames of `step`.
void Run(double seconds, double step = 1.0 / 60);

}  // namespace test
