/*
 * Runs a stereo signal through FFmpeg's afir filter, held in a small graph with one source for the
 * signal, one for the impulse and one sink. The constructor only validates and primes the output
 * queues; the graph is built by the first block that isn't silent. From then on each block is
 * pushed in, whatever the sink has ready is appended to the queues, and as many frames as came in
 * are copied out from the read position. The queues, the read position and the running frame count
 * carry state between blocks, so blocks must arrive in stream order.
 */
#include "engine/sound/internal/Convolver.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/sound/SoundMixer.h"

namespace engine::sound {
namespace {

// Planar stereo float with a time base of one frame, so a pts is simply a frame count. The frames
// that `Push` makes must match this.
constexpr const char* kStreamFormat = "sample_rate=48000:sample_fmt=fltp:channel_layout=stereo:time_base=1/48000";
/// The impulse as it is, without normalising, in partitions that start at the latency we allow.
constexpr const char* kFilterOptions = "gtype=none:irfmt=input:minp=256:maxp=8192:precision=float:maxir={}:wet={}";
/// The longest impulse the filter takes.
constexpr int kLongestImpulseSeconds = 30;
constexpr int kImpulseChunk = 4096;
/// Shorter impulses are padded with silence, as the filter spreads a lone tap over its first partitions.
constexpr int64_t kShortestImpulse = 16;
/// The longest partition, `maxp`: every partition is a power of two up to it, so after silence of any multiple of it
/// the filter stands as it started.
constexpr int64_t kLongestPartition = 8192;

// The test is exact: a sample however small counts as sound, since skipping it would change the
// output.
bool IsSilent(const float* samples, int frames) {
    return std::all_of(samples, samples + frames, [](float sample) { return sample == 0; });
}

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg reports failure as a negative code; zero and positive results pass.
void Check(int code, const char* what) {
    if (code < 0) {
        throw Error("The reverb cannot {}: {}.", what, Describe(code));
    }
}

}  // namespace

// Sends a lone 1 through a one-tap impulse and inverts what comes back: a returned 0.5 would give
// a factor of 2. The probe is given a `wet` of 1 because `Build` would otherwise call back into
// this function while its static is still being initialised. If the probe throws, the static stays
// unset and the next call measures again.
float Convolver::Calibration() {
    static const float factor = [] {
        SampleData unit;
        unit.samples.assign(kShortestImpulse, 0.0f);
        unit.samples[0] = 1;
        Convolver probe(std::make_shared<const SampleData>(std::move(unit)), 1.0f);
        std::vector<float> input(kLatency);
        std::vector<float> left(kLatency);
        std::vector<float> right(kLatency);
        input[0] = 1;
        // This block returns only the zeros the queue was primed with; the filter's first frame
        // comes out at the start of the next one.
        probe.Process(input.data(), input.data(), left.data(), right.data(), kLatency);
        input[0] = 0;
        probe.Process(input.data(), input.data(), left.data(), right.data(), kLatency);
        // Written as a negation so that a NaN is refused too.
        if (!(std::abs(left[0]) > 1e-6f)) {
            throw Error("The reverb's filter gives no output.");
        }
        return 1 / left[0];
    }();
    return factor;
}

Convolver::Convolver(std::shared_ptr<const SampleData> impulse, std::optional<float> wet)
    : m_impulse(std::move(impulse)), m_wet(wet) {
    // A null impulse counts as zero frames, so it is refused by the same test as an empty one.
    const int64_t given = m_impulse ? m_impulse->FrameCount() : 0;
    if (given < 1 || (m_impulse->channels != 1 && m_impulse->channels != 2)) {
        throw Error("A reverb's impulse must hold mono or stereo samples, not {} frames of {} channels.", given,
                    m_impulse ? m_impulse->channels : 0);
    }
    if (given > int64_t{kLongestImpulseSeconds} * SoundMixer::kRate) {
        throw Error("A reverb's impulse may last at most {} seconds, not {}.", kLongestImpulseSeconds,
                    static_cast<double>(given) / SoundMixer::kRate);
    }
    // These zeros are the latency. The filter may hold back up to 255 frames of an unfinished
    // partition, and 256 frames of lead keep the queue from running short meanwhile.
    m_left.assign(kLatency, 0);
    m_right.assign(kLatency, 0);
}

void Convolver::Build() {
    const float wet = m_wet ? *m_wet : Calibration();
    const SampleData& impulse = *m_impulse;
    const int64_t given = impulse.FrameCount();
    const int64_t length = std::max(given, kShortestImpulse);
    m_graph = avfilter_graph_alloc();
    m_frame = av_frame_alloc();
    if (!m_graph || !m_frame) {
        throw Error("The reverb cannot be set up: out of memory.");
    }
    // The mixer thread is the only one a reverb may use.
    m_graph->nb_threads = 1;
    AVFilterContext* filter = nullptr;
    Check(
        avfilter_graph_create_filter(&m_input, avfilter_get_by_name("abuffer"), "in", kStreamFormat, nullptr, m_graph),
        "open its input");
    Check(avfilter_graph_create_filter(&m_impulseInput, avfilter_get_by_name("abuffer"), "ir", kStreamFormat, nullptr,
                                       m_graph),
          "open its impulse");
    const std::string options = fmt::format(kFilterOptions, kLongestImpulseSeconds, wet);
    Check(avfilter_graph_create_filter(&filter, avfilter_get_by_name("afir"), "fir", options.c_str(), nullptr, m_graph),
          "make its convolution");
    // Allocated without being initialised, because its sample format has to be set before
    // `avfilter_init_str`.
    m_output = avfilter_graph_alloc_filter(m_graph, avfilter_get_by_name("abuffersink"), "out");
    if (!m_output) {
        throw Error("The reverb cannot open its output.");
    }
    const AVSampleFormat formats[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_NONE};
    Check(av_opt_set_int_list(m_output, "sample_fmts", formats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN),
          "choose its output format");
    Check(avfilter_init_str(m_output, nullptr), "open its output");
    // The convolution takes the signal on pad 0 and the impulse on pad 1. All links must exist
    // before the graph is configured.
    Check(avfilter_link(m_input, 0, filter, 0), "connect its input");
    Check(avfilter_link(m_impulseInput, 0, filter, 1), "connect its impulse");
    Check(avfilter_link(filter, 0, m_output, 0), "connect its output");
    Check(avfilter_graph_config(m_graph, nullptr), "be configured");

    std::vector<float> left(kImpulseChunk);
    std::vector<float> right(kImpulseChunk);
    const int channels = impulse.channels;
    const std::span<const float> samples = impulse.Samples();
    // An impulse of 10000 frames goes in as 4096, 4096 and 1808; one of a single frame goes in as
    // 16, of which 15 are padding.
    for (int64_t start = 0; start < length; start += kImpulseChunk) {
        const int frames = static_cast<int>(std::min<int64_t>(kImpulseChunk, length - start));
        for (int i = 0; i < frames; ++i) {
            const bool padding = start + i >= given;
            const size_t at = static_cast<size_t>((start + i) * channels);
            left[i] = padding ? 0 : samples[at];
            // For mono, `channels - 1` is 0, so both sides get the same sample; for stereo it
            // picks the right one.
            right[i] = padding ? 0 : samples[at + channels - 1];
        }
        Push(m_impulseInput, left.data(), right.data(), frames, start);
    }
    // A null frame marks the end of the stream, which tells the filter that the impulse is
    // complete.
    Check(av_buffersrc_add_frame_flags(m_impulseInput, nullptr, 0), "close its impulse");
    // Must come last: `impulse` and `samples` refer into this data.
    m_impulse.reset();
}

// Both calls accept null, so a convolver that was never built is destroyed the same way. The graph
// owns its filter contexts, which therefore aren't freed one by one.
Convolver::~Convolver() {
    av_frame_free(&m_frame);
    avfilter_graph_free(&m_graph);
}

// Copies the samples into a new frame, so callers may reuse their buffers at once. The frame is
// freed before the result is checked, so a throw doesn't leak it.
void Convolver::Push(AVFilterContext* source, const float* left, const float* right, int frames, int64_t pts) {
    AVFrame* frame = av_frame_alloc();
    if (!frame) {
        throw Error("The reverb is out of memory.");
    }
    frame->nb_samples = frames;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = SoundMixer::kRate;
    frame->pts = pts;
    av_channel_layout_default(&frame->ch_layout, 2);
    int result = av_frame_get_buffer(frame, 0);
    if (result >= 0) {
        std::memcpy(frame->extended_data[0], left, sizeof(float) * static_cast<size_t>(frames));
        std::memcpy(frame->extended_data[1], right, sizeof(float) * static_cast<size_t>(frames));
        result = av_buffersrc_add_frame_flags(source, frame, 0);
    }
    av_frame_free(&frame);
    Check(result, "take its input");
}

void Convolver::Pull() {
    while (true) {
        const int result = av_buffersink_get_frame(m_output, m_frame);
        // Neither is a failure: the sink has nothing more until further input arrives, or its
        // stream has ended.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return;
        }
        Check(result, "give its output");
        const auto* left = reinterpret_cast<const float*>(m_frame->extended_data[0]);
        // The index is 1 with two channels and 0 with one, where the left plane serves both sides.
        const auto* right = reinterpret_cast<const float*>(m_frame->extended_data[m_frame->ch_layout.nb_channels > 1]);
        m_left.insert(m_left.end(), left, left + m_frame->nb_samples);
        m_right.insert(m_right.end(), right, right + m_frame->nb_samples);
        av_frame_unref(m_frame);
    }
}

// After 10000 silent frames, 10000 % 8192 = 1808 are fed, as seven blocks of 256 and one of 16,
// with pts from 8192 on. The filter returns 1792, so the queue holds 2048 with its priming;
// reading on from 1808 leaves 240 ready.
void Convolver::CatchUp() {
    const int64_t spared = m_pts % kLongestPartition;
    const std::vector<float> silence(kLatency, 0.0f);
    for (int64_t fed = 0; fed < spared; fed += kLatency) {
        const int frames = static_cast<int>(std::min<int64_t>(kLatency, spared - fed));
        Push(m_input, silence.data(), silence.data(), frames, m_pts - spared + fed);
    }
    Pull();
    // The filter answers in whole partitions of `kLatency`, so it holds back the same share of that silence as it
    // would have of the whole; the silence it gave back would have been handed out already.
    m_read += static_cast<size_t>(spared);
}

void Convolver::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int frames) {
    if (frames < 1 || frames > kLatency) {
        throw Error("A reverb takes blocks of 1 to {} frames, not {}.", kLatency, frames);
    }
    if (!m_heard) {
        if (IsSilent(inLeft, frames) && IsSilent(inRight, frames)) {
            // Skipped silence still counts, as `CatchUp` works out from it how much to feed.
            m_pts += frames;
            std::fill(outLeft, outLeft + frames, 0.0f);
            std::fill(outRight, outRight + frames, 0.0f);
            return;
        }
        m_heard = true;
        Build();
        // Runs before the current block is pushed or counted, so `m_pts` covers just the silence
        // before it.
        CatchUp();
    }
    Push(m_input, inLeft, inRight, frames, m_pts);
    m_pts += frames;
    Pull();
    const size_t available = m_left.size() - m_read;
    const size_t given = std::min<size_t>(available, static_cast<size_t>(frames));
    std::copy_n(m_left.begin() + static_cast<std::ptrdiff_t>(m_read), given, outLeft);
    std::copy_n(m_right.begin() + static_cast<std::ptrdiff_t>(m_read), given, outRight);
    // Whatever the queue couldn't supply is filled with silence.
    std::fill(outLeft + given, outLeft + frames, 0.0f);
    std::fill(outRight + given, outRight + frames, 0.0f);
    m_read += given;
    // Drops consumed frames only once 1024 or more have gathered, so the remainder isn't moved on
    // every block. Both queues share `m_read`, so they must be trimmed together.
    if (m_read >= 4 * static_cast<size_t>(kLatency)) {
        m_left.erase(m_left.begin(), m_left.begin() + static_cast<std::ptrdiff_t>(m_read));
        m_right.erase(m_right.begin(), m_right.begin() + static_cast<std::ptrdiff_t>(m_read));
        m_read = 0;
    }
}

}  // namespace engine::sound
