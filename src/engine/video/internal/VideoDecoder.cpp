/*
 * Decodes the pictures of a file on a worker thread and passes them to the caller through a short
 * queue guarded by one mutex. `Run` opens the `Stream`, decodes the whole sound track, publishes
 * both results and enters `Decode`, which loops over `WaitForWork`, `Stream::Next`, `Convert` and
 * `Push`. The caller polls `Front`, takes frames with `PopFront` and returns their memory with
 * `Recycle`. A seek is left in the shared state for the worker to pick up, and its generation
 * number tells new frames from stale ones. `Halt` must join the worker before the state goes away.
 */
#include "engine/video/internal/VideoDecoder.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/video/internal/SoundTrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::video {
namespace {

/// Frames decoded ahead of the one that is due: enough to ride out a slow frame, few enough to keep memory small.
constexpr size_t kFramesAhead = 4;
/// Once the queue is full, decoding resumes only when it has run this low, so that the decoder works in bursts and
/// finds its reference pictures still in the cache.
constexpr size_t kResumeBelow = 2;
/// Larger pictures are refused before anything is allocated for them.
constexpr int kMaxSide = 8192;

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// The open file with its decoder and converter.
class Stream {
public:
    explicit Stream(const std::string& path) {
        AVDictionary* options = nullptr;
        // Only local files: a URL from content must not make the decoder open sockets or other programs.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&m_format, path.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) {
            throw Error("Cannot open the video \"{}\": {}.", path, Describe(opened));
        }
        if (const int found = avformat_find_stream_info(m_format, nullptr); found < 0) {
            throw Error("Cannot read the video \"{}\": {}.", path, Describe(found));
        }
        const AVCodec* codec = nullptr;
        m_index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (m_index < 0 || !codec) {
            throw Error("The file \"{}\" holds no video that can be decoded.", path);
        }
        m_stream = m_format->streams[m_index];
        m_codec = avcodec_alloc_context3(codec);
        if (!m_codec || avcodec_parameters_to_context(m_codec, m_stream->codecpar) < 0 ||
            avcodec_open2(m_codec, codec, nullptr) < 0) {
            throw Error("Cannot start the decoder of the video \"{}\".", path);
        }
        if (m_codec->width <= 0 || m_codec->height <= 0 || m_codec->width > kMaxSide || m_codec->height > kMaxSide) {
            throw Error("The video \"{}\" has a size of {} x {}, which cannot be shown.", path, m_codec->width,
                        m_codec->height);
        }
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        m_info = ReadInfo(path);
    }

    ~Stream() {
        sws_freeContext(m_scaler);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    const VideoInfo& Info() const { return m_info; }

    /// The next picture, or null at the end of the file.
    const AVFrame* Next() {
        while (true) {
            const int received = avcodec_receive_frame(m_codec, m_frame);
            if (received == 0) {
                ++m_decoded;
                return m_frame;
            }
            if (received == AVERROR_EOF) {
                return nullptr;
            }
            if (received != AVERROR(EAGAIN)) {
                throw Error("The video cannot be decoded: {}.", Describe(received));
            }
            Feed();
        }
    }

    /// The frame number of a decoded picture.
    int64_t IndexOf(const AVFrame& frame) const {
        const int64_t stamp = frame.best_effort_timestamp;
        // Without a timestamp pictures are numbered by counting: after a seek to 10, the first one
        // decoded gets 1 - 1 + 10 = 10.
        if (stamp == AV_NOPTS_VALUE) {
            return m_decoded - 1 + m_firstIndexAfterSeek;
        }
        const int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
        const double seconds = static_cast<double>(stamp - start) * av_q2d(m_stream->time_base);
        // Rounding matters because stamps are often coarser than the frame rate. At 29.97 frames a
        // second with millisecond stamps, frame 1 is stamped 33, which gives 0.989; truncating
        // would call it frame 0.
        return std::llround(seconds * m_info.frameRate);
    }

    // Lands on a key frame at or before the target, as later pictures may depend on it; `Decode`
    // then discards what comes before the target. At 25 frames a second and a time base of 1/1000,
    // index 50 is 2 seconds, or stamp 2000 after the start.
    void SeekTo(int64_t index) {
        const int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
        const double seconds = static_cast<double>(index) / m_info.frameRate;
        const int64_t stamp = start + static_cast<int64_t>(seconds / av_q2d(m_stream->time_base));
        if (av_seek_frame(m_format, m_index, stamp, AVSEEK_FLAG_BACKWARD) < 0) {
            // From the start the target can still be reached, only with more pictures to decode
            // and discard.
            av_seek_frame(m_format, m_index, start, AVSEEK_FLAG_BACKWARD);
        }
        // Drops pictures from the old position, and lets a decoder that was drained at the end of
        // the file accept packets again.
        avcodec_flush_buffers(m_codec);
        m_isDrained = false;
        m_decoded = 0;
        m_firstIndexAfterSeek = index;
    }

    /// Into `pixels`, which must have the video's size, turned so that the bottom row comes first.
    void Convert(const AVFrame& frame, Bitmap& pixels) {
        // The converter is reused while sizes and formats stay the same, and rebuilt when a frame
        // arrives with others. The output keeps the size of `pixels` either way.
        m_scaler = sws_getCachedContext(m_scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                        pixels.Width(), pixels.Height(), AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr,
                                        nullptr);
        if (!m_scaler) {
            throw Error("The pictures of the video cannot be converted to RGBA.");
        }
        const int stride = pixels.Width() * 4;
        // Writing starts at the last row and moves backwards through a negative stride, which
        // flips the picture without a second copy. For 640 x 360 the stride is 2560 and the first
        // row written begins at byte 359 * 2560 = 919040.
        uint8_t* top = pixels.Bytes().data() + static_cast<size_t>(pixels.Height() - 1) * stride;
        uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
        const int strides[4] = {-stride, 0, 0, 0};
        sws_scale(m_scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    }

private:
    VideoInfo ReadInfo(const std::string& path) const {
        VideoInfo info{.width = m_codec->width, .height = m_codec->height};
        AVRational rate = av_guess_frame_rate(m_format, m_stream, nullptr);
        info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        // Written as a negated range so that NaN is refused too. Later code divides by this rate
        // without checking it.
        if (!(info.frameRate > 0 && info.frameRate < 1000)) {
            throw Error("The video \"{}\" has no usable frame rate.", path);
        }
        // The container's own count comes first, then the stream's duration, then that of the
        // whole file; 10 seconds at 29.97 give 299.7, so 300. With none of them the count stays 0.
        if (m_stream->nb_frames > 0) {
            info.frameCount = m_stream->nb_frames;
        } else if (m_stream->duration != AV_NOPTS_VALUE && m_stream->duration > 0) {
            info.frameCount =
                std::llround(static_cast<double>(m_stream->duration) * av_q2d(m_stream->time_base) * info.frameRate);
        } else if (m_format->duration > 0) {
            info.frameCount = std::llround(static_cast<double>(m_format->duration) / AV_TIME_BASE * info.frameRate);
        }
        return info;
    }

    /// Hands the decoder the next packet of the picture track, or tells it that the file has ended.
    void Feed() {
        // Without this check `Next` and `Feed` could call each other's turn forever on a decoder
        // that is drained but still asks for input.
        if (m_isDrained) {
            throw Error("The decoder asked for more after the end of the video.");
        }
        while (true) {
            const int read = av_read_frame(m_format, m_packet);
            if (read < 0) {
                avcodec_send_packet(m_codec, nullptr);
                m_isDrained = true;
                return;
            }
            // Packets of other tracks are released and skipped, so a single call may read several
            // before one reaches the decoder.
            if (m_packet->stream_index != m_index) {
                av_packet_unref(m_packet);
                continue;
            }
            const int sent = avcodec_send_packet(m_codec, m_packet);
            av_packet_unref(m_packet);
            // A damaged packet costs a picture, not the whole video.
            if (sent == 0 || sent == AVERROR_INVALIDDATA) {
                return;
            }
            throw Error("The video cannot be decoded: {}.", Describe(sent));
        }
    }

    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwsContext* m_scaler = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_index = -1;
    int64_t m_decoded = 0;
    int64_t m_firstIndexAfterSeek = 0;
    bool m_isDrained = false;
    VideoInfo m_info;
};

}  // namespace

// Shared by the worker and the callers. `path` is set before the thread starts and not changed
// afterwards, and `thread` is used by the owner alone; the other fields are read and written under
// `mutex` while the worker runs.
struct VideoDecoder::State {
    std::string path;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool loop = false;
    bool stop = false;
    std::optional<VideoInfo> info;
    std::shared_ptr<const SampleData> soundTrack;
    std::string failure;
    std::deque<DecodedFrame> queue;
    std::vector<Bitmap> spare;
    // Set from the call to `Seek` until the worker takes it. Meanwhile `Front` hides the queue and
    // `Push` drops its frame, as both belong to the old position.
    std::optional<double> seekTime;
    int generation = 0;
    std::thread thread;

    void Run();
    void Decode(Stream& stream);
    /// False when the thread is to stop.
    bool WaitForWork(bool atEnd, std::optional<std::pair<double, int>>& seek);
    Bitmap TakeSpare(const VideoInfo& size);
    void Push(DecodedFrame frame, int forGeneration);
};

void VideoDecoder::State::Run() {
    try {
        Stream stream(path);
        // The sound is decoded before anything is published, so once `info` has a value
        // `soundTrack` is final. It also means that a sound track that throws makes the whole file
        // fail.
        std::shared_ptr<const SampleData> sound = DecodeSoundTrack(path);
        {
            const std::scoped_lock lock(mutex);
            info = stream.Info();
            soundTrack = std::move(sound);
        }
        Decode(stream);
    } catch (const std::exception& error) {
        const std::scoped_lock lock(mutex);
        failure = error.what();
    }
}

bool VideoDecoder::State::WaitForWork(bool atEnd, std::optional<std::pair<double, int>>& seek) {
    std::unique_lock lock(mutex);
    // A queue that has reached 4 must fall to 1 before work resumes; one that never filled is
    // topped up at once by the second wait. The end marker takes a place in the queue like a
    // picture.
    if (queue.size() >= kFramesAhead) {
        wake.wait(lock, [&] { return stop || seekTime || queue.size() < kResumeBelow; });
    }
    // After the end of a file that does not loop, only a stop or a seek wakes the worker for good.
    wake.wait(lock, [&] { return stop || seekTime || (!atEnd && queue.size() < kFramesAhead); });
    if (stop) {
        return false;
    }
    if (seekTime) {
        // Time and generation are taken under the same lock, so they belong to the same call of
        // `Seek`.
        seek = std::pair(*seekTime, generation);
        seekTime.reset();
        for (DecodedFrame& frame : queue) {
            spare.push_back(std::move(frame.pixels));
        }
        queue.clear();
    }
    return true;
}

void VideoDecoder::State::Decode(Stream& stream) {
    const VideoInfo& video = stream.Info();
    int lap = 0;
    int current = 0;
    int64_t skipBefore = 0;
    int64_t lastIndex = -1;
    bool atEnd = false;
    while (true) {
        std::optional<std::pair<double, int>> seek;
        if (!WaitForWork(atEnd, seek)) {
            return;
        }
        if (seek) {
            // The small addition makes up for rounding: 0.29 seconds at 100 frames a second
            // computes to 28.999999999999996, which would otherwise give frame 28 instead of 29.
            skipBefore = std::max<int64_t>(0, static_cast<int64_t>(std::floor(seek->first * video.frameRate + 1e-6)));
            current = seek->second;
            lap = 0;
            atEnd = false;
            stream.SeekTo(skipBefore);
            continue;
        }
        const AVFrame* frame = stream.Next();
        if (!frame) {
            // The marker is due one frame after the last picture: after index 249 at 25 frames a
            // second it gets index 250 and time 10. If a seek went past the end and no picture
            // qualified, the target itself can be the end.
            const int64_t endIndex = std::max(lastIndex + 1, skipBefore);
            Push(
                {.index = endIndex, .time = static_cast<double>(endIndex) / video.frameRate, .lap = lap, .isEnd = true},
                current);
            bool loopNow = false;
            {
                const std::scoped_lock lock(mutex);
                loopNow = loop;
            }
            if (loopNow) {
                ++lap;
                // A seek's target holds for its own lap only; left in place, it would cut the
                // beginning off every following lap.
                skipBefore = 0;
                stream.SeekTo(0);
            } else {
                atEnd = true;
            }
            continue;
        }
        const int64_t index = stream.IndexOf(*frame);
        // Pictures between the key frame and the target have to be decoded, but are neither
        // converted nor queued.
        if (index < skipBefore) {
            continue;
        }
        lastIndex = index;
        DecodedFrame decoded{.pixels = TakeSpare(video),
                             .index = index,
                             .time = static_cast<double>(index) / video.frameRate,
                             .lap = lap};
        stream.Convert(*frame, decoded.pixels);
        Push(std::move(decoded), current);
    }
}

Bitmap VideoDecoder::State::TakeSpare(const VideoInfo& size) {
    {
        const std::scoped_lock lock(mutex);
        // Buffers of another size, such as those of an earlier file or the empty ones of end
        // markers, are thrown away in passing. A reused buffer still holds its old picture, which
        // `Convert` overwrites.
        while (!spare.empty()) {
            Bitmap pixels = std::move(spare.back());
            spare.pop_back();
            if (pixels.Width() == size.width && pixels.Height() == size.height) {
                return pixels;
            }
        }
    }
    return Bitmap(size.width, size.height, TextureFormat::RGBA32);
}

void VideoDecoder::State::Push(DecodedFrame frame, int forGeneration) {
    const std::scoped_lock lock(mutex);
    // A seek asked for meanwhile makes this frame stale.
    if (seekTime || forGeneration != generation) {
        spare.push_back(std::move(frame.pixels));
        return;
    }
    frame.generation = forGeneration;
    queue.push_back(std::move(frame));
}

VideoDecoder::VideoDecoder(std::string path, bool loop, std::vector<Bitmap> spare)
    : m_state(std::make_unique<State>()) {
    m_state->spare = std::move(spare);
    // What goes wrong reaches the player's error event; the library's own lines would only repeat it on stderr.
    static std::once_flag s_quiet;
    std::call_once(s_quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    m_state->path = std::move(path);
    m_state->loop = loop;
    // The thread starts last, when the fields it reads are filled in. It holds a plain pointer to
    // the state, which stays valid because the destructor joins the thread before `m_state` is
    // released.
    m_state->thread = std::thread([state = m_state.get()] { state->Run(); });
}

VideoDecoder::~VideoDecoder() {
    Halt();
}

// May be called twice, as by `TakeSpare` and then the destructor: the second time there is nothing
// to join. The worker looks at `stop` only in `WaitForWork`, so the join may wait for the file to
// open, the sound track to be decoded or a picture to be finished.
void VideoDecoder::Halt() {
    {
        const std::scoped_lock lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.joinable()) {
        m_state->thread.join();
    }
}

std::vector<Bitmap> VideoDecoder::TakeSpare() {
    Halt();
    std::vector<Bitmap> spare = std::move(m_state->spare);
    for (DecodedFrame& frame : m_state->queue) {
        if (!frame.isEnd) {
            spare.push_back(std::move(frame.pixels));
        }
    }
    m_state->queue.clear();
    return spare;
}

std::optional<VideoInfo> VideoDecoder::Info() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->info;
}

std::shared_ptr<const SampleData> VideoDecoder::SoundTrack() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->soundTrack;
}

std::string VideoDecoder::Failure() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->failure;
}

// The pointer stays good while frames are added behind it, but not after `PopFront` or `Seek`.
const DecodedFrame* VideoDecoder::Front() {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->queue.empty() || m_state->seekTime ? nullptr : &m_state->queue.front();
}

DecodedFrame VideoDecoder::PopFront() {
    DecodedFrame frame;
    {
        const std::scoped_lock lock(m_state->mutex);
        // Cannot happen right after `Front` returned a frame, provided no other caller pops or
        // seeks in between: the worker empties the queue only for a seek.
        if (m_state->queue.empty()) {
            throw Error("No decoded frame is waiting.");
        }
        frame = std::move(m_state->queue.front());
        m_state->queue.pop_front();
    }
    m_state->wake.notify_all();
    return frame;
}

void VideoDecoder::Recycle(Bitmap pixels) {
    const std::scoped_lock lock(m_state->mutex);
    // Keeps at most five spare pictures; beyond that the memory is simply freed.
    if (m_state->spare.size() <= kFramesAhead) {
        m_state->spare.push_back(std::move(pixels));
    }
}

void VideoDecoder::Seek(double time, int generation) {
    {
        const std::scoped_lock lock(m_state->mutex);
        // Negative times become 0. A second call before the worker wakes replaces the first, so
        // dragging a slider does not pile up seeks.
        m_state->seekTime = std::max(0.0, time);
        m_state->generation = generation;
    }
    m_state->wake.notify_all();
}

// No wake-up is needed: the worker reads the flag when it reaches the end of the file, which can
// be a few frames before the end is shown.
void VideoDecoder::SetLooping(bool loop) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->loop = loop;
}

}  // namespace engine::video
