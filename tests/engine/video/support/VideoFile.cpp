/*
 * Makes numbered test videos with FFmpeg and reads the numbers back from pixels. Write sets up the
 * encoders and streams before the header, then passes each picture through Picture, the scaler and
 * the encoder, adds the whole tone if there is one, and closes with the trailer. Writer and
 * ToneWriter hold the FFmpeg objects and free them in their destructors, also when Check throws
 * halfway. Picture and ReadFrameNumber must agree on the layout, though the first fills rows from
 * the top down and the second reads them from the bottom up.
 */
#include "tests/engine/video/support/VideoFile.h"

#include "engine/base/Error.h"
#include "engine/graphics/Texture2D.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <numbers>
#include <vector>

namespace test {
namespace {

// One bar for each bit, so numbers from 0 to 255 can be told apart; 256 would look like 0.
constexpr int kBits = 8;

// FFmpeg calls report failure as a negative code; zero and above count as success.
void Check(int code, const char* what) {
    if (code < 0) {
        throw engine::Error("Cannot write the test video: {} failed ({}).", what, code);
    }
}

/// RGBA rows from the top down, as the encoder takes them.
std::vector<std::uint8_t> Picture(int number, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const bool isTop = y < height / 2;
            // `x * kBits / width` is the bar that the column lies in. At width 64 each bar is 8
            // pixels wide, so x = 20 falls in bar 2, and number 5 lights bars 0 and 2.
            const bool isSet = ((number >> (x * kBits / width)) & 1) != 0;
            const std::uint8_t level = isTop && isSet ? 255 : 0;
            pixel[0] = isTop ? level : 0;
            pixel[1] = isTop ? level : 0;
            pixel[2] = isTop ? level : 255;
            pixel[3] = 255;
        }
    }
    return rgba;
}

// The pointers stay null until Write fills them, and the destructor copes with a set-up that
// stopped at any point. `stream` belongs to `format` and is freed with it.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;

    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // The file has to be closed first, as its handle is reached through `format`.
            avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    void Drain() {
        // The call gives 0 for each finished packet. Needing more input and having reached the end
        // both return a negative code, which ends the loop.
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Without a duration the container would cut the last picture off.
            packet->duration = 1;
            // Writing the header may change the stream's time base, so times are converted from
            // the encoder's units. With a stream base of 1/10240 and 10 pictures a second, picture
            // 3 goes from 3 to 3072. The duration is converted too, so it must be set before this.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The call takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            Check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    }
};

constexpr int kToneRate = 44100;
constexpr int kToneChunk = 1024;

/// A mono PCM track of a tone, beside the pictures.
struct ToneWriter {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~ToneWriter() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }

    // Must run before the container's header is written, because it adds a stream that the header
    // has to describe.
    void Open(AVFormatContext* format) {
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(encoder);
        codec->sample_fmt = AV_SAMPLE_FMT_S16;
        codec->sample_rate = kToneRate;
        av_channel_layout_default(&codec->ch_layout, 1);
        // One tick is one sample, so a chunk's time stamp is simply the index of its first sample.
        codec->time_base = {1, kToneRate};
        Check(avcodec_open2(codec, encoder, nullptr), "the sound encoder");
        Check(avcodec_parameters_from_context(stream->codecpar, codec), "the sound parameters");
        stream->time_base = codec->time_base;
    }

    void Write(AVFormatContext* format, double frequency, double seconds) {
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        const auto total = static_cast<int>(std::lround(seconds * kToneRate));
        for (int start = 0; start < total; start += kToneChunk) {
            // The last chunk may be shorter: 3 s make 132300 samples, which are 129 full chunks
            // and one of 204.
            frame->nb_samples = std::min(kToneChunk, total - start);
            frame->format = AV_SAMPLE_FMT_S16;
            frame->sample_rate = kToneRate;
            // The buffer's size is worked out from format, sample count and channels, so these
            // come first. They are set in every round because `av_frame_unref` below resets them.
            av_channel_layout_default(&frame->ch_layout, 1);
            Check(av_frame_get_buffer(frame, 0), "the sound buffer");
            auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
            for (int i = 0; i < frame->nb_samples; ++i) {
                // The phase counts from the start of the track, not of the chunk, so the wave runs
                // on without a jump between chunks.
                const double phase = 2 * std::numbers::pi * frequency * (start + i) / kToneRate;
                // 16383 is about half of the 16-bit range, which gives the amplitude of 1/2.
                samples[i] = static_cast<int16_t>(std::lround(16383 * std::sin(phase)));
            }
            frame->pts = start;
            Check(avcodec_send_frame(codec, frame), "encoding the sound");
            av_frame_unref(frame);
            Drain(format);
        }
        // A null frame tells the encoder that no more input comes, so the last Drain gets whatever
        // it still holds.
        Check(avcodec_send_frame(codec, nullptr), "the end of the sound");
        Drain(format);
    }

    void Drain(AVFormatContext* format) {
        while (avcodec_receive_packet(codec, packet) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "writing a sound packet");
        }
    }
};

}  // namespace

void VideoFile::Write(const std::string& path) const {
    Writer writer;
    const bool hasSound = toneFrequency > 0;
    // The container is chosen by name, so the ending of `path` has no say. A file with sound needs
    // QuickTime, since FFmpeg's MP4 writer does not take this kind of PCM.
    Check(avformat_alloc_output_context2(&writer.format, nullptr, hasSound ? "mov" : "mp4", path.c_str()),
          "the container");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) {
        throw engine::Error("Cannot write the test video: there is no MPEG-4 encoder.");
    }
    writer.stream = avformat_new_stream(writer.format, nullptr);
    writer.codec = avcodec_alloc_context3(encoder);
    writer.codec->width = width;
    writer.codec->height = height;
    writer.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, which lets the loop below use the picture's number as its time
    // stamp.
    writer.codec->time_base = {1, frameRate};
    writer.codec->framerate = {frameRate, 1};
    // Key frames come at least every 5 pictures, so a seek into the middle of a group generally
    // has to decode on from an earlier picture.
    writer.codec->gop_size = 5;
    // Two bits for each pixel: 64 x 48 at 10 pictures a second gives 61440 bits a second. The cast
    // keeps the product from overflowing an int.
    writer.codec->bit_rate = static_cast<int64_t>(width) * height * frameRate * 2;
    if (writer.format->oformat->flags & AVFMT_GLOBALHEADER) {
        // Such containers keep the codec's set-up in their header rather than in the packets. The
        // encoder must know this before it is opened.
        writer.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    Check(avcodec_open2(writer.codec, encoder, nullptr), "the encoder");
    Check(avcodec_parameters_from_context(writer.stream->codecpar, writer.codec), "the parameters");
    writer.stream->time_base = writer.codec->time_base;
    // Declared after `writer`, so it is destroyed first, while the container still exists.
    ToneWriter tone;
    if (hasSound) {
        tone.Open(writer.format);
    }
    Check(avio_open(&writer.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(avformat_write_header(writer.format, nullptr), "the header");

    writer.frame = av_frame_alloc();
    writer.frame->format = AV_PIX_FMT_YUV420P;
    writer.frame->width = width;
    writer.frame->height = height;
    Check(av_frame_get_buffer(writer.frame, 0), "the picture buffer");
    writer.packet = av_packet_alloc();
    // Both sizes are equal, so the scaler only converts the colours from RGBA to the encoder's
    // YUV.
    writer.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_POINT,
                                   nullptr, nullptr, nullptr);
    for (int number = 0; number < frames; ++number) {
        // The encoder may still refer to the buffer of the picture before. In that case this gives
        // the frame a buffer of its own, so that drawing does not alter a picture being encoded.
        Check(av_frame_make_writable(writer.frame), "the picture");
        const std::vector<std::uint8_t> rgba = Picture(number, width, height);
        const std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {width * 4};
        sws_scale(writer.scaler, planes, strides, 0, height, writer.frame->data, writer.frame->linesize);
        writer.frame->pts = number;
        Check(avcodec_send_frame(writer.codec, writer.frame), "encoding");
        writer.Drain();
    }
    // Pictures that the encoder held back come out only after this null frame.
    Check(avcodec_send_frame(writer.codec, nullptr), "the end of encoding");
    writer.Drain();
    if (hasSound) {
        // The cast keeps fractions of a second: 15 pictures at 10 a second last 1.5 s, not 1.
        tone.Write(writer.format, toneFrequency, static_cast<double>(frames) / frameRate);
    }
    // For these containers the trailer completes the index of the packets, without which the file
    // cannot be played normally.
    Check(av_write_trailer(writer.format), "the trailer");
}

int ReadFrameNumber(const std::uint8_t* rgba, int width, int height) {
    const auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    // The bottom half is blue, and the top half has no blue.
    const std::uint8_t* bottom = at(width / 2, height / 4);
    if (bottom[2] < 200 || bottom[0] > 60) {
        return -1;
    }
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // The middle of each bar is sampled, away from its blurred edges: at width 64 these are x
        // = 4, 12 and so on up to 60.
        const std::uint8_t* bar = at((2 * bit + 1) * width / (2 * kBits), 3 * height / 4);
        if (bar[2] > 200 && bar[0] < 60) {
            return -1;
        }
        number |= bar[0] > 128 ? 1 << bit : 0;
    }
    return number;
}

int ReadFrameNumber(const engine::Texture2D& texture) {
    const engine::Bitmap& pixels = texture.Level(0);
    return ReadFrameNumber(pixels.Bytes().data(), pixels.Width(), pixels.Height());
}

}  // namespace test
