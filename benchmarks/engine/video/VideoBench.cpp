#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/support/VideoFile.h"
#include "tests/support/Folders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <epoxy/gl.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 60;
constexpr int kFrameRate = 30;

const std::string& SharedVideo() {
    static const test::TempFolder folder;
    static const std::string path = [] {
        const std::string file = folder / "720p.mp4";
        test::VideoFile{.width = kWidth, .height = kHeight, .frames = kFrames, .frameRate = kFrameRate}.Write(file);
        return file;
    }();
    return path;
}

/// Plays the whole file a frame at a time, uploading each picture. Only the update phase runs, with the clock
/// stepping a thirtieth of a second, as the rest of a frame is not the player's. While the decoder is behind, the
/// player is held at speed 0 and the main thread sleeps, as a frame-limited game would, so that only work is counted.
void DecodeOurs(benchmark::State& state) {
    const std::string url = SharedVideo();
    // Made once, as the baseline makes its texture once; each play opens the file anew, as the baseline does.
    const Handle<VideoPlayer> player = GameObject::Create()->AddComponent<VideoPlayer>();
    player->SetUrl(url);
    FrameLoop::RunFrame(1.0 / kFrameRate);
    int64_t shown = 0;
    for (auto _ : state) {
        player->Stop();
        player->Play();
        for (int frame = 0; frame < kFrames; ++frame) {
            player->SetPlaybackSpeed(frame == 0 ? 0.0f : 1.0f);
            FrameLoop::RunPhase(Phase::Update);
            player->SetPlaybackSpeed(0);
            while (player->GetFrame() != frame) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                FrameLoop::RunPhase(Phase::Update);
            }
            player->GetTexture()->PrepareForSampling();
            glFinish();
            ++shown;
        }
    }
    DestroyImmediate(player->GetGameObject());
    state.counters["frames"] = static_cast<double>(shown / state.iterations());
}

/// The same frames straight through FFmpeg, converted the same way, into a texture of the same format.
void DecodeBare(benchmark::State& state) {
    const std::string url = SharedVideo();
    Texture2D& probe = *CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    probe.PrepareForSampling();  // Makes the context.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, kWidth, kHeight);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, url.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const AVCodec* codec = nullptr;
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[index]->codecpar);
        avcodec_open2(context, codec, nullptr);
        AVFrame* frame = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        SwsContext* scaler = nullptr;
        const auto upload = [&] {
            scaler =
                sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     kWidth, kHeight, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
            uint8_t* planes[4] = {rgba.data() + static_cast<size_t>(kHeight - 1) * kWidth * 4};
            const int strides[4] = {-kWidth * 4};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            glFinish();
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet) == 0) {
                while (avcodec_receive_frame(context, frame) == 0) {
                    upload();
                }
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(context, nullptr);
        while (avcodec_receive_frame(context, frame) == 0) {
            upload();
        }
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
    glDeleteTextures(1, &texture);
}

const bench::Comparison kDecode("video/decode", 1.5, &DecodeOurs, &DecodeBare, bench::Clock::Process);

}  // namespace
