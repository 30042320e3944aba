/*
 * Decodes a sound file held in memory into floats and converts them to the mixer's rate.
 * DecodeSound lets libsndfile read the bytes through MemoryFile, checks the header before it
 * allocates, and passes the samples to Resample, which runs them through an SDL audio stream.
 * Neither function keeps state between calls, and failures are thrown as Error once the library's
 * handle has been released.
 */
#include "engine/sound/internal/SoundFile.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Error.h"

namespace engine::sound {
namespace {

constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;

/// libsndfile's reads from bytes in memory.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t at = 0;

    static sf_count_t Length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
    }

    // Clamps the target to the data, so `at` stays within 0 and the length, and Read can subtract
    // it without going negative.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto& file = *static_cast<MemoryFile*>(self);
        const sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? Length(self) : 0;
        file.at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return file.at;
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self) {
        auto& file = *static_cast<MemoryFile*>(self);
        // A read past the end is cut short: with 10 bytes left, asking for 64 gives 10, and the
        // next read gives 0.
        const sf_count_t given = std::clamp<sf_count_t>(count, 0, Length(self) - file.at);
        std::memcpy(target, file.bytes.data() + file.at, static_cast<size_t>(given));
        file.at += given;
        return given;
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }
};

constexpr size_t kResampleChunk = 16384;
constexpr int kResamplerPadding = 1024;

}  // namespace

DecodedSound DecodeSound(std::string_view name, std::span<const uint8_t> bytes) {
    MemoryFile memory{bytes};
    // The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell. libsndfile keeps the
    // pointer to `memory`, which must therefore outlive `file`.
    SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write, &MemoryFile::Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) {
        // Without a handle, sf_strerror reports why the last open failed.
        throw Error("\"{}\" is no sound that can be read: {}.", name, sf_strerror(nullptr));
    }
    // The handle is not owned by an object, so each path below must call this before it throws or
    // returns.
    const auto close = [&] { sf_close(file); };
    if (info.channels != 1 && info.channels != 2) {
        close();
        throw Error("\"{}\" has {} channels; a sound must be mono or stereo.", name, info.channels);
    }
    if (info.samplerate < kLowestRate || info.samplerate > kHighestRate) {
        close();
        throw Error("\"{}\" has a rate of {} Hz; a sound's must lie between {} and {}.", name, info.samplerate,
                    kLowestRate, kHighestRate);
    }
    // Bounding the frame count first keeps the products below from overflowing.
    const bool sane = info.frames >= 0 && info.frames <= kMostSamples;
    // An upper estimate of the frames at the mixer's rate: whole seconds are rounded down and one
    // more is added. 100000 frames at 44100 Hz count as 2 + 1 seconds, though they last about
    // 2.27.
    const int64_t mixed = sane ? info.frames / info.samplerate * SoundMixer::kRate + SoundMixer::kRate : 0;
    if (!sane || std::max<int64_t>(info.frames, mixed) * info.channels > kMostSamples) {
        close();
        throw Error("\"{}\" is longer than a sound may be, or gives no length.", name);
    }
    DecodedSound sound;
    sound.channels = info.channels;
    sound.frequency = info.samplerate;
    sound.source.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, sound.source.data(), info.frames);
    close();
    // The header's length is only a claim; a truncated file gives fewer frames.
    if (read != info.frames) {
        throw Error("\"{}\" ends before its last sample.", name);
    }
    sound.data = Resample(sound.source, sound.channels, sound.frequency);
    return sound;
}

std::shared_ptr<const SampleData> Resample(const std::vector<float>& source, int channels, int frequency) {
    auto data = std::make_shared<SampleData>();
    data->channels = channels;
    data->rate = SoundMixer::kRate;
    // At the mixer's own rate the samples are copied unchanged, and an empty sound needs no
    // stream.
    if (frequency == SoundMixer::kRate || source.empty()) {
        data->samples = source;
        return data;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), frequency, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels), SoundMixer::kRate);
    if (!stream) {
        throw Error("A sound cannot be resampled from {} Hz: {}.", frequency, SDL_GetError());
    }
    // The resampler holds back the end of its input even when flushed, so silence follows the sound through it.
    const std::vector<float> padding(static_cast<size_t>(kResamplerPadding * channels));
    // The chain stops at the first failure. A source within kMostSamples is at most 2^26 * 4 =
    // 2^28 bytes, so the sizes fit an int.
    const bool put =
        SDL_AudioStreamPut(stream, source.data(), static_cast<int>(source.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0;
    const size_t frames = source.size() / static_cast<size_t>(channels);
    // The length without the padding: one second of source gives kRate frames, whatever its own
    // rate.
    const auto expected =
        static_cast<size_t>(std::llround(static_cast<double>(frames) * SoundMixer::kRate / frequency));
    if (put) {
        data->samples.reserve((expected + kResamplerPadding) * static_cast<size_t>(channels));
        std::vector<float> chunk(kResampleChunk);
        int got = 0;
        while ((got = SDL_AudioStreamGet(stream, chunk.data(), static_cast<int>(chunk.size() * sizeof(float)))) > 0) {
            // SDL counts in bytes, the vector in floats.
            data->samples.insert(data->samples.end(), chunk.begin(), chunk.begin() + got / sizeof(float));
        }
    }
    // Freed before the check below, so that the throw does not leak the stream.
    SDL_FreeAudioStream(stream);
    if (!put) {
        throw Error("A sound cannot be resampled from {} Hz: {}.", frequency, SDL_GetError());
    }
    // Cuts off the silence that the padding added, so that a loop does not gain a gap; min keeps a
    // shorter result from being extended.
    data->samples.resize(std::min(data->samples.size(), expected * static_cast<size_t>(channels)));
    return data;
}

}  // namespace engine::sound
