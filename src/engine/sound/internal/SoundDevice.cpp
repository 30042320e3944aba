/*
 * Plays queued stereo blocks through SDL. Write appends interleaved samples to m_queue, and SDL's
 * audio thread calls Fill to take them from m_read on; m_mutex guards both. Open starts the
 * callback, and Close ends it before emptying the queue.
 */
#include "engine/sound/internal/SoundDevice.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/sound/SoundMixer.h"

namespace engine::sound {
namespace {

// Counted in floats, two to a frame: at 48000 Hz this would be 24000 floats, or 12000 frames.
constexpr size_t kMostQueued = 2 * SoundMixer::kRate / 4;
constexpr int kDeviceFrames = 512;

}  // namespace

SoundDevice::~SoundDevice() {
    Close();
}

bool SoundDevice::Open(bool headless) {
    if (m_device != 0) {
        return true;
    }
    if (headless) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(fmt::format("The sound has no device, so it plays into nothing: {}", SDL_GetError()));
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SoundDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The last 0 allows no changes to the format, so SDL converts if it must and Fill can rely on
    // float stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Log::Warning(
            fmt::format("The sound device cannot be opened, so the sound plays into nothing: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_device = device;
    // SDL opens devices paused; the callback runs from here on.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SoundDevice::Close() {
    if (m_device == 0) {
        return;
    }
    // Closing waits for a running callback, and Fill takes m_mutex, so the lock must come after
    // this or the two could deadlock.
    SDL_CloseAudioDevice(m_device.exchange(0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const std::scoped_lock lock(m_mutex);
    m_queue.clear();
    m_read = 0;
}

int64_t SoundDevice::Queued() {
    const std::scoped_lock lock(m_mutex);
    return static_cast<int64_t>((m_queue.size() - m_read) / 2);
}

void SoundDevice::Write(const float* left, const float* right, int frames) {
    const std::scoped_lock lock(m_mutex);
    // Drops the played part only once it is at least half the queue, so the rest is not moved at
    // every block.
    if (m_read > 0 && m_read >= m_queue.size() / 2) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_read));
        m_read = 0;
    }
    for (int i = 0; i < frames; ++i) {
        m_queue.push_back(left[i]);
        m_queue.push_back(right[i]);
    }
    if (m_queue.size() - m_read > kMostQueued) {
        m_read = m_queue.size() - kMostQueued;
    }
}

void SoundDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<SoundDevice*>(self);
    const size_t wanted = static_cast<size_t>(bytes) / sizeof(float);
    const std::scoped_lock lock(device.m_mutex);
    const size_t given = std::min(wanted, device.m_queue.size() - device.m_read);
    if (given > 0) {
        std::memcpy(stream, device.m_queue.data() + device.m_read, given * sizeof(float));
    }
    // When the queue runs short the remainder is silence: 1024 floats wanted with 600 queued gives
    // 424 zeros.
    std::memset(stream + given * sizeof(float), 0, (wanted - given) * sizeof(float));
    device.m_read += given;
}

}  // namespace engine::sound
