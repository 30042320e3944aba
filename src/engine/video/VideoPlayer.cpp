/*
 * Plays a local video file by taking decoded frames from a `VideoDecoder` and showing them in a
 * texture when its own clock says they are due. `Prepare` opens the decoder, `Update` waits for
 * the first frame and then drives the clock, the pictures and the sound, and `Close` brings
 * everything back to the unopened state. Frames carry a generation, raised by each seek, and a
 * lap, raised by each loop, which tell old frames from current ones. Events run callers' code that
 * may close the player, so state is settled before they are raised and checked again after.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/object/ClassBuilder.h"
#include "engine/video/internal/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

/// The path of a local file, or empty for a URL that names anything else.
std::string PathOf(const std::string& url) {
    if (url.starts_with(kFileScheme)) {
        return url.substr(kFileScheme.size());
    }
    return url.find("://") == std::string::npos ? url : std::string();
}

/// The sound track plays as it is, at the pictures' speed.
VoiceSettings SoundSettings(const VideoPlayer& player) {
    VoiceSettings settings;
    settings.pitch = player.PlaybackSpeed();
    settings.loop = player.IsLooping();
    return settings;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

// Defined here, where `VideoDecoder` is a complete type, as destroying the decoder requires.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    // Setting the same URL again leaves a running video undisturbed.
    if (url == m_url) {
        return;
    }
    Close();
    m_url = std::move(url);
}

void VideoPlayer::SetSource(VideoSource source) {
    if (source != m_source) {
        Close();
        m_source = source;
    }
}

void VideoPlayer::Prepare() {
    if (m_isPrepared || m_isPreparing) {
        return;
    }
    if (m_source != VideoSource::Url) {
        return Fail("The video player has no clip to play: set its source to Url and give it a file.");
    }
    const std::string path = PathOf(m_url);
    if (path.empty()) {
        return Fail(m_url.empty() ? "The video player has no URL to play."
                                  : "The video player plays local files only, not \"" + m_url + "\".");
    }
    // The pixel buffers left from the last decoder go to the new one, which saves allocating them
    // again.
    m_decoder = std::make_unique<video::VideoDecoder>(path, m_isLooping, std::move(m_spare));
    m_spare.clear();
    m_isPreparing = true;
}

void VideoPlayer::Play() {
    if (!m_isPrepared) {
        // Set before `Prepare`, because a failure there goes through `Close`, which must clear it
        // again. If preparation is already under way, this flag is all that changes.
        m_playWhenPrepared = true;
        return Prepare();
    }
    if (m_isPlaying) {
        return;
    }
    if (m_atEnd) {
        SetTime(0);
    }
    BeginPlaying();
}

void VideoPlayer::Pause() {
    // Also calls off a `Play` that is still waiting for preparation.
    m_playWhenPrepared = false;
    m_isPlaying = false;
    FollowWithSound();
}

void VideoPlayer::Stop() {
    Close();
}

void VideoPlayer::SetLooping(bool loop) {
    // Stored first, since `SoundSettings` reads it back from the player.
    m_isLooping = loop;
    if (m_decoder) {
        m_decoder->SetLooping(loop);
    }
    if (m_voice) {
        SoundMixer::Update(m_voice, SoundSettings(*this));
    }
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    // A speed of 0 holds the picture, negative speeds count as 0, and NaN or infinity becomes 1.
    m_playbackSpeed = std::isfinite(speed) ? std::max(speed, 0.0f) : 1.0f;
    if (m_voice) {
        SoundMixer::Update(m_voice, SoundSettings(*this));
    }
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    const double length = Length();
    m_time = std::clamp(seconds, 0.0, length > 0 ? length : seconds);
    m_lap = 0;
    m_atEnd = false;
    if (m_decoder) {
        // Frames decoded before the seek keep the old generation, by which `ShowDueFrames` throws
        // them away.
        m_decoder->Seek(m_time, ++m_generation);
        m_isSeeking = true;
    }
    // Lets `FollowWithSound` start a track again that had already played out.
    m_soundDone = false;
    if (m_voice) {
        SoundMixer::Seek(m_voice, m_time);
    }
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (m_frameRate > 0) {
        // Frame 50 at 25 frames a second is 2 seconds. Until the frame rate is known, the call
        // does nothing.
        SetTime(static_cast<double>(std::max<int64_t>(frame, 0)) / m_frameRate);
    }
}

Handle<Texture> VideoPlayer::GetTexture() const {
    if (m_renderMode == VideoRenderMode::RenderTexture && m_targetTexture) {
        return m_targetTexture;
    }
    return m_texture;
}

void VideoPlayer::OnEnable() {
    RenderPipeline::endCameraRendering += Bind(this, &VideoPlayer::CoverCamera);
}

void VideoPlayer::OnDisable() {
    // The event is static and holds a pointer to this player, so the binding must go before the
    // player does.
    RenderPipeline::endCameraRendering -= Bind(this, &VideoPlayer::CoverCamera);
    Stop();
}

void VideoPlayer::CoverCamera(Handle<Camera> camera) {
    // `Close` keeps the texture but sets the frame to -1, which stops a picture of the closed
    // video from covering the camera.
    if (m_renderMode == VideoRenderMode::CameraNearPlane && camera && camera == m_targetCamera && m_texture &&
        m_frame >= 0) {
        Graphics::Blit(m_texture, camera->TargetTexture());
    }
}

void VideoPlayer::Start() {
    // An empty URL is passed over quietly here, where `Play` would report an error.
    if (m_playOnAwake && !m_url.empty()) {
        Play();
    }
}

void VideoPlayer::Update() {
    if (!m_decoder) {
        return;
    }
    if (const std::string failure = m_decoder->Failure(); !failure.empty()) {
        return Fail(failure);
    }
    if (m_isPreparing) {
        return FinishPreparing();
    }
    if (m_isPlaying) {
        // Unscaled time, so slowing or pausing the game's time does not slow the video.
        m_time += static_cast<double>(Time::UnscaledDeltaTime()) * m_playbackSpeed;
    }
    // A paused player still looks for frames after a seek, so that the picture follows it.
    if (m_isPlaying || m_isSeeking) {
        ShowDueFrames();
    }
    FollowWithSound();
}

void VideoPlayer::OnDestroy() {
    // Comes first, because it moves the decoder's buffers into `m_spare`, which is then emptied.
    Close();
    m_spare.clear();
    if (m_texture) {
        DestroyImmediate(m_texture.Get());
    }
}

void VideoPlayer::Close() {
    StopSound();
    m_soundTrack.reset();
    if (m_decoder) {
        m_spare = m_decoder->TakeSpare();
        m_decoder.reset();
    }
    m_isPreparing = m_isPrepared = m_isPlaying = m_playWhenPrepared = m_isSeeking = m_atEnd = false;
    m_time = 0;
    m_frame = -1;
    m_lap = 0;
}

void VideoPlayer::Fail(const std::string& message) {
    // Closes before reporting, so that a handler may set another URL and play at once.
    Close();
    errorReceived(*this, message);
}

void VideoPlayer::FinishPreparing() {
    const std::optional<video::VideoInfo> info = m_decoder->Info();
    const video::DecodedFrame* first = m_decoder->Front();
    // Tried again at each update until both the video's data and its first frame are there.
    if (!info || !first) {
        return;
    }
    m_width = info->width;
    m_height = info->height;
    m_frameRate = info->frameRate;
    m_frameCount = info->frameCount;
    // A video of the same size reuses the texture, so handles to it stay valid.
    if (!m_texture || m_texture->Width() != m_width || m_texture->Height() != m_height) {
        if (m_texture) {
            DestroyImmediate(m_texture.Get());
        }
        m_texture = CreateObject<Texture2D>(m_width, m_height, TextureFormat::RGBA32, false, false);
        m_texture->SetName("VideoTexture");
        m_texture->SetWrapMode(TextureWrapMode::Clamp);
        m_texture->SetWrapModeV(TextureWrapMode::Clamp);
    }
    m_soundTrack = m_decoder->SoundTrack();
    m_isPreparing = false;
    m_isPrepared = true;
    if (first->isEnd) {
        m_decoder->PopFront();
    } else {
        // The first picture is in the texture before `prepareCompleted` is raised.
        Show(m_decoder->PopFront());
    }
    prepareCompleted(*this);
    // The handler may have stopped, paused or started the player, so all three flags are read
    // again.
    if (m_isPrepared && m_playWhenPrepared && !m_isPlaying) {
        BeginPlaying();
    }
}

void VideoPlayer::BeginPlaying() {
    m_playWhenPrepared = false;
    m_isPlaying = true;
    m_soundDone = false;
    FollowWithSound();
    started(*this);
}

void VideoPlayer::ShowDueFrames() {
    // The latest due picture, held back so that after a slow frame only one is uploaded. At time
    // 0.10 with pictures at 0.04, 0.08 and 0.12, the first is recycled, the second shown and the
    // third left waiting.
    std::optional<video::DecodedFrame> newest;
    // Tested at each round because a handler called below may close the player.
    while (m_decoder) {
        const video::DecodedFrame* front = m_decoder->Front();
        if (!front) {
            break;
        }
        if (front->generation != m_generation) {
            m_decoder->Recycle(m_decoder->PopFront().pixels);
            continue;
        }
        // A picture from an earlier lap is overdue whatever its time, and one from a later lap
        // must wait. After a seek the first picture is due at once, as its time need not match the
        // one asked for.
        const bool isDue =
            m_isSeeking || front->lap < m_lap || (front->lap == m_lap && front->time <= m_time + Time::kTolerance);
        if (!isDue) {
            break;
        }
        video::DecodedFrame frame = m_decoder->PopFront();
        // Cleared before any event, so that a seek made by a handler is not lost.
        const bool wasSeeking = std::exchange(m_isSeeking, false);
        if (frame.isEnd) {
            // The last picture appears before `loopPointReached` is raised.
            if (newest) {
                Show(*std::exchange(newest, std::nullopt));
            }
            // A seek may land on the end marker while the clock is still short of it.
            m_time = std::max(m_time, frame.time);
            ReachEnd(frame.time);
            if (!m_isPlaying) {
                break;
            }
            continue;
        }
        if (newest) {
            m_decoder->Recycle(std::move(newest->pixels));
        }
        newest = std::move(frame);
        if (wasSeeking) {
            Show(*std::exchange(newest, std::nullopt));
            seekCompleted(*this);
        }
    }
    if (newest && m_decoder) {
        Show(std::move(*newest));
    }
}

void VideoPlayer::Show(video::DecodedFrame frame) {
    // Swaps buffers instead of copying pixels; the texture's old buffer goes back to the decoder
    // for a later frame.
    std::swap(m_texture->Level(0), frame.pixels);
    m_texture->Apply(false);
    m_frame = frame.index;
    if (m_decoder) {
        m_decoder->Recycle(std::move(frame.pixels));
    }
    if (m_renderMode == VideoRenderMode::RenderTexture && m_targetTexture) {
        Graphics::Blit(m_texture, m_targetTexture);
    }
}

void VideoPlayer::ReachEnd(double endTime) {
    if (m_isLooping) {
        ++m_lap;
        // Keeps the overshoot, so that loops do not drift: 10.02 seconds with an end at 10 goes on
        // at 0.02.
        m_time = std::max(0.0, m_time - endTime);
        // The sound loops by its own length, which may differ a little from the pictures'.
        if (m_voice) {
            SoundMixer::Seek(m_voice, m_time);
        }
    } else {
        m_isPlaying = false;
        // Tells the next `Play` to begin from the start.
        m_atEnd = true;
        m_time = endTime;
        StopSound();
    }
    loopPointReached(*this);
}

// Brings the voice in line with the player's state, and is cheap to call when nothing has changed.
void VideoPlayer::FollowWithSound() {
    if (!m_soundTrack || m_audioOutputMode == VideoAudioOutputMode::None) {
        return StopSound();
    }
    // `m_soundDone` keeps a track shorter than the pictures from starting over.
    if (!m_voice && m_isPlaying && !m_soundDone) {
        m_voice = SoundMixer::Play(m_soundTrack, SoundSettings(*this), m_time, 0, Bind(this, &VideoPlayer::OnSoundEnd));
        m_soundPaused = false;
    } else if (m_voice && m_soundPaused == m_isPlaying) {
        m_soundPaused = !m_isPlaying;
        SoundMixer::SetPaused(m_voice, m_soundPaused);
    }
}

void VideoPlayer::StopSound() {
    if (m_voice) {
        // `m_voice` is cleared before the mixer is called, so an end reported for this voice no
        // longer matches in `OnSoundEnd`.
        SoundMixer::Stop(std::exchange(m_voice, 0));
    }
}

void VideoPlayer::OnSoundEnd(VoiceId voice, VoiceEnd end) {
    // Ends of voices given up earlier are ignored. Only a finished track counts as done; after any
    // other end, `FollowWithSound` starts a new voice at the current time.
    if (voice == m_voice) {
        m_voice = 0;
        m_soundDone = end == VoiceEnd::Finished;
    }
}

void VideoPlayer::Describe(ClassBuilder<VideoPlayer>& type) {
    BRASK_ENUM(VideoSource, VideoClip, Url);
    BRASK_ENUM(VideoRenderMode, CameraNearPlane, RenderTexture, APIOnly);
    BRASK_ENUM(VideoAudioOutputMode, None, AudioSource, Direct);
    using Self = VideoPlayer;
    // Members whose setters have side effects are saved as fields but scripted as properties, so a
    // script that changes `url` goes through `SetUrl` and closes the old video.
    type.Field("url", &Self::m_url, Saved)
        .Field("source", &Self::m_source, Saved)
        .Field("playOnAwake", &Self::m_playOnAwake, Saved | Scripted)
        .Field("isLooping", &Self::m_isLooping, Saved)
        .Field("playbackSpeed", &Self::m_playbackSpeed, Saved)
        .Field("renderMode", &Self::m_renderMode, Saved | Scripted)
        .Field("targetTexture", &Self::m_targetTexture, Saved | Scripted)
        .Field("targetCamera", &Self::m_targetCamera, Saved | Scripted)
        .Field("audioOutputMode", &Self::m_audioOutputMode, Saved | Scripted)
        .Property("url", &Self::GetUrl, &Self::SetUrl, Scripted)
        .Property("source", &Self::GetSource, &Self::SetSource, Scripted)
        .Property("isLooping", &Self::IsLooping, &Self::SetLooping, Scripted)
        .Property("playbackSpeed", &Self::PlaybackSpeed, &Self::SetPlaybackSpeed, Scripted)
        .Property("time", &Self::GetTime, &Self::SetTime, Scripted)
        .Property("frame", &Self::GetFrame, &Self::SetFrame, Scripted)
        .Property("isPrepared", &Self::IsPrepared, Scripted)
        .Property("isPlaying", &Self::IsPlaying, Scripted)
        .Property("isPaused", &Self::IsPaused, Scripted)
        .Property("frameCount", &Self::FrameCount, Scripted)
        .Property("frameRate", &Self::FrameRate, Scripted)
        .Property("length", &Self::Length, Scripted)
        .Property("width", &Self::Width, Scripted)
        .Property("height", &Self::Height, Scripted)
        .Property("texture", &Self::GetTexture, Scripted)
        .Field("prepareCompleted", &Self::prepareCompleted, Scripted)
        .Field("started", &Self::started, Scripted)
        .Field("loopPointReached", &Self::loopPointReached, Scripted)
        .Field("seekCompleted", &Self::seekCompleted, Scripted)
        .Field("errorReceived", &Self::errorReceived, Scripted)
        .Method("Prepare", &Self::Prepare, Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Method("Pause", &Self::Pause, Scripted)
        .Method("Stop", &Self::Stop, Scripted);
}

}  // namespace engine
