#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine::sound {

/// The SDL output device, fed from a queue that the mixer thread fills and SDL's thread drains.
class SoundDevice {
public:
    ~SoundDevice();

    /// SDL's driver, or its dummy driver when `headless`. Logs a warning and gives false when none opens.
    bool Open(bool headless);
    void Close();
    bool IsOpen() const { return m_device != 0; }

    /// Frames written but not yet played.
    int64_t Queued();
    /// Queues a block. Beyond a quarter of a second queued, the oldest frames go, so that a device that has stalled
    /// does not make the sound lag behind the game.
    void Write(const float* left, const float* right, int frames);

private:
    static void Fill(void* self, uint8_t* stream, int bytes);

    std::atomic<uint32_t> m_device = 0;  ///< The mixer thread asks whether it is open.
    std::mutex m_mutex;
    std::vector<float> m_queue;  ///< Interleaved stereo, from `m_read` on.
    size_t m_read = 0;
};

}  // namespace engine::sound
