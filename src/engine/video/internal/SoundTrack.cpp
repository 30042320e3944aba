/*
 * Reads the best audio stream of a file through FFmpeg into one interleaved float buffer and hands
 * that to the mixer to be resampled. `DecodeSoundTrack` builds a `Track`, whose constructor opens
 * the file and the decoder; `Decode` then feeds it packet by packet, and `Receive` empties the
 * decoder after each one, turning samples to floats with `SampleAt`. The first usable frame fixes
 * the channel count and rate of the whole buffer. Calls share no state with each other.
 */
#include "engine/video/internal/SoundTrack.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/sound/SoundMixer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace engine::video {
namespace {

/// A longer track is cut there, before it takes more memory: some eleven minutes of stereo at the mixer's rate.
constexpr size_t kMostSamples = size_t{1} << 26;

/// One sample of a channel, as a float, from a frame in any of the usual formats.
float SampleAt(const AVFrame& frame, int channel, int index) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const int channels = frame.ch_layout.nb_channels;
    const uint8_t* plane = frame.extended_data[planar ? channel : 0];
    // Packed samples are stepped by the frame's own channel count, not by the two channels that
    // are kept: in a six-channel frame, channel 1 at index 3 is sample 3 * 6 + 1 = 19. Planar data
    // has a plane for each channel.
    const int at = planar ? index : index * channels + channel;
    switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            // Unsigned bytes rest at 128, so 0 becomes -1, 128 becomes 0 and 255 about 0.99.
            return (static_cast<float>(plane[at]) - 128) / 128;
        case AV_SAMPLE_FMT_S16:
            return static_cast<float>(reinterpret_cast<const int16_t*>(plane)[at]) / 32768;
        case AV_SAMPLE_FMT_S32:
            return static_cast<float>(reinterpret_cast<const int32_t*>(plane)[at]) / 2147483648.0f;
        case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<const float*>(plane)[at];
        case AV_SAMPLE_FMT_DBL:
            return static_cast<float>(reinterpret_cast<const double*>(plane)[at]);
        default:
            throw Error("The video's sound is in a sample format that cannot be played.");
    }
}

/// The open sound track with its decoder.
class Track {
public:
    explicit Track(const std::string& path) {
        AVDictionary* options = nullptr;
        // Only local files, as for the pictures.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&m_format, path.c_str(), nullptr, &options);
        // Opening leaves the options it did not use in the dictionary, so it is freed whether or
        // not the call succeeded.
        av_dict_free(&options);
        if (opened < 0 || avformat_find_stream_info(m_format, nullptr) < 0) {
            throw Error("Cannot read the sound of the video \"{}\".", path);
        }
        const AVCodec* codec = nullptr;
        m_index = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        // Not an error: `m_codec` stays null, `Exists` is false, and the caller gets null instead
        // of samples.
        if (m_index < 0 || !codec) {
            return;
        }
        m_codec = avcodec_alloc_context3(codec);
        if (!m_codec || avcodec_parameters_to_context(m_codec, m_format->streams[m_index]->codecpar) < 0 ||
            avcodec_open2(m_codec, codec, nullptr) < 0) {
            throw Error("Cannot start the sound decoder of the video \"{}\".", path);
        }
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
    }

    ~Track() {
        // After the early return in the constructor the packet, frame and codec are still null,
        // which these functions accept.
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    bool Exists() const { return m_codec != nullptr; }

    std::shared_ptr<const SampleData> Decode(const std::string& path) {
        bool ended = false;
        while (!ended && m_samples.size() < kMostSamples) {
            const int read = av_read_frame(m_format, m_packet);
            if (read < 0) {
                // A null packet starts draining: the decoder gives out the frames it was still
                // holding, and the `Receive` below collects them before the loop ends.
                avcodec_send_packet(m_codec, nullptr);
                ended = true;
            } else if (m_packet->stream_index == m_index) {
                // A damaged packet costs a moment of sound, not the whole track.
                avcodec_send_packet(m_codec, m_packet);
            }
            av_packet_unref(m_packet);
            Receive();
        }
        if (!ended) {
            Log::Warning(fmt::format("The sound of the video \"{}\" is cut at {} seconds.", path,
                                     m_samples.size() / static_cast<size_t>(std::max(m_channels, 1)) /
                                         static_cast<size_t>(std::max(m_rate, 1))));
        }
        // Keeps whole groups of channels only. The `max` avoids a remainder by zero when no frame
        // was accepted and `m_channels` is still 0.
        m_samples.resize(m_samples.size() - m_samples.size() % static_cast<size_t>(std::max(m_channels, 1)));
        if (m_samples.empty()) {
            return nullptr;
        }
        return SoundMixer::Resample(m_samples, m_channels, m_rate);
    }

private:
    void Receive() {
        while (avcodec_receive_frame(m_codec, m_frame) == 0) {
            const int channels = std::min(m_frame->ch_layout.nb_channels, 2);
            // One buffer can have only one rate and layout, so a later frame that differs from the
            // first accepted one is dropped. The count is compared after the cut to two, so a
            // change from six channels to stereo passes.
            if (channels < 1 || m_frame->sample_rate < 1 ||
                (m_channels != 0 && (channels != m_channels || m_frame->sample_rate != m_rate))) {
                av_frame_unref(m_frame);
                continue;
            }
            m_channels = channels;
            m_rate = m_frame->sample_rate;
            // The limit is tested between groups of channels, so a cut never separates left from
            // right.
            for (int i = 0; i < m_frame->nb_samples && m_samples.size() < kMostSamples; ++i) {
                for (int channel = 0; channel < channels; ++channel) {
                    m_samples.push_back(SampleAt(*m_frame, channel, i));
                }
            }
            av_frame_unref(m_frame);
        }
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_index = -1;
    int m_channels = 0;
    int m_rate = 0;
    std::vector<float> m_samples;
};

}  // namespace

std::shared_ptr<const SampleData> DecodeSoundTrack(const std::string& path) {
    Track track(path);
    return track.Exists() ? track.Decode(path) : nullptr;
}

}  // namespace engine::video
