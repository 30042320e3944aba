#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sound/SoundMixer.h"

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace engine::sound {

/// Stereo convolution with a fixed impulse response, for a reverb bus. Its output lags its input by `kLatency`
/// frames, so that it can be fed blocks of any size up to that and still answer each at once. Used by one thread at a
/// time.
class Convolver {
public:
    static constexpr int kLatency = SoundMixer::kReverbLatency;

    /// Throws when the impulse is empty or the filter cannot be set up.
    explicit Convolver(const SampleData& impulse) : Convolver(impulse, Calibration()) {}
    ~Convolver();
    Convolver(const Convolver&) = delete;
    Convolver& operator=(const Convolver&) = delete;

    /// `frames` may be at most `kLatency`.
    void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int frames);

private:
    /// `wet` scales the filter's output.
    Convolver(const SampleData& impulse, float wet);
    /// What makes the filter's output that of a plain convolution: measured once, since the filter scales by a factor
    /// of its own.
    static float Calibration();

    void Push(AVFilterContext* source, const float* left, const float* right, int frames, int64_t pts);
    void Pull();

    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_input = nullptr;
    AVFilterContext* m_impulse = nullptr;
    AVFilterContext* m_output = nullptr;
    AVFrame* m_frame = nullptr;
    int64_t m_pts = 0;
    std::vector<float> m_left;  ///< Output not yet handed out, from `m_read` on.
    std::vector<float> m_right;
    size_t m_read = 0;
};

}  // namespace engine::sound
