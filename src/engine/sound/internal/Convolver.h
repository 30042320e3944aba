#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sound/SoundMixer.h"

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace engine::sound {

/// Stereo convolution with a fixed impulse response, for a reverb bus. Its output lags its input by `kLatency`
/// frames, so that it can be fed blocks of any size up to that and still answer each at once. Used by one thread at a
/// time.
///
/// The filter prepares its impulse's partitions when it is first fed, which takes longer than a block's mixing, and
/// convolving silence gives silence; so until its input is first heard it answers silence without making or feeding
/// the filter, and then makes it and feeds it just enough silence to stand where it would stand had it heard
/// everything: the output is the same to the bit. A bus that never carries sound never pays for its filter.
class Convolver {
public:
    static constexpr int kLatency = SoundMixer::kReverbLatency;

    /// Throws when the impulse is empty or too long. The impulse is kept until the filter is made from it; a filter
    /// that cannot be set up then makes `Process` throw.
    explicit Convolver(std::shared_ptr<const SampleData> impulse) : Convolver(std::move(impulse), std::nullopt) {}
    explicit Convolver(const SampleData& impulse) : Convolver(std::make_shared<const SampleData>(impulse)) {}
    ~Convolver();
    Convolver(const Convolver&) = delete;
    Convolver& operator=(const Convolver&) = delete;

    /// `frames` may be at most `kLatency`.
    void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int frames);

private:
    /// `wet` scales the filter's output; without it, `Calibration` does.
    Convolver(std::shared_ptr<const SampleData> impulse, std::optional<float> wet);
    /// What makes the filter's output that of a plain convolution: measured once, since the filter scales by a factor
    /// of its own.
    static float Calibration();

    /// Sets up the filter and hands it the impulse.
    void Build();
    void Push(AVFilterContext* source, const float* left, const float* right, int frames, int64_t pts);
    void Pull();
    /// Brings the filter to where the silence it was spared would have left it.
    void CatchUp();

    std::shared_ptr<const SampleData> m_impulse;  ///< Until the filter has it.
    std::optional<float> m_wet;
    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_input = nullptr;
    AVFilterContext* m_impulseInput = nullptr;
    AVFilterContext* m_output = nullptr;
    AVFrame* m_frame = nullptr;
    int64_t m_pts = 0;
    std::vector<float> m_left;  ///< Output not yet handed out, from `m_read` on.
    std::vector<float> m_right;
    size_t m_read = 0;
    bool m_heard = false;  ///< Whether any input so far held sound; until then the filter is not fed.
};

}  // namespace engine::sound
