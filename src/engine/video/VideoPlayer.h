#pragma once

#include "engine/graphics/texture/Bitmap.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/sound/SoundMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RenderTexture;
class Texture;
class Texture2D;

namespace video {
class VideoDecoder;
struct DecodedFrame;
}  // namespace video

/// Only `Url` plays: there are no video clip assets.
enum class VideoSource { VideoClip = 0, Url = 1 };
/// `CameraNearPlane` covers all that the target camera draws with the picture; `RenderTexture` also copies each new
/// picture into the target texture.
enum class VideoRenderMode { CameraNearPlane = 1, RenderTexture = 2, APIOnly = 4 };
/// Any mode but `None` plays the file's sound track straight to the sound output, at the playback speed.
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };

/// Plays a video file into a texture. The file is decoded on a thread of the player's own, a few frames ahead; each
/// frame the player advances by the unscaled frame time times its speed and shows the newest picture that is due.
/// Events are raised on the main thread, from the player's `Update`, so a player reports only while it is enabled.
/// Its texture lives as long as the player, and is replaced when another file is prepared.
class VideoPlayer : public Behaviour {
    BRASK_CLASS(VideoPlayer, Behaviour)

public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& GetUrl() const { return m_url; }
    /// Forgets the file that was prepared.
    void SetUrl(std::string url);
    VideoSource GetSource() const { return m_source; }
    void SetSource(VideoSource source);

    /// Opens the file and decodes its first picture; `prepareCompleted` follows, or `errorReceived`.
    void Prepare();
    /// Prepares first when needed. `started` is raised when the first picture is shown.
    void Play();
    void Pause();
    /// Back to the start, and the file is closed.
    void Stop();

    bool IsPrepared() const { return m_isPrepared; }
    bool IsPlaying() const { return m_isPlaying; }
    bool IsPaused() const { return m_isPrepared && !m_isPlaying; }
    bool IsLooping() const { return m_isLooping; }
    void SetLooping(bool loop);
    float PlaybackSpeed() const { return m_playbackSpeed; }
    void SetPlaybackSpeed(float speed);

    /// Seconds from the start. Setting it seeks; `seekCompleted` follows when that picture is shown.
    double GetTime() const { return m_time; }
    void SetTime(double seconds);
    /// The picture shown, or -1 before any.
    int64_t GetFrame() const { return m_frame; }
    void SetFrame(int64_t frame);
    /// 0 until prepared.
    int64_t FrameCount() const { return m_frameCount; }
    float FrameRate() const { return static_cast<float>(m_frameRate); }
    double Length() const { return m_frameRate > 0 ? static_cast<double>(m_frameCount) / m_frameRate : 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// The target texture in `RenderTexture` mode, otherwise the player's own; null until prepared.
    Handle<Texture> GetTexture() const;
    Handle<RenderTexture> TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(Handle<RenderTexture> texture) { m_targetTexture = texture; }
    /// The camera whose target the picture covers in `CameraNearPlane` mode, after the camera has drawn.
    Handle<Camera> TargetCamera() const { return m_targetCamera; }
    void SetTargetCamera(Handle<Camera> camera) { m_targetCamera = camera; }
    VideoRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(VideoRenderMode mode) { m_renderMode = mode; }
    VideoAudioOutputMode AudioOutputMode() const { return m_audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { m_audioOutputMode = mode; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    /// At the end of the file, also when it loops.
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&> seekCompleted;
    Event<VideoPlayer&, std::string> errorReceived;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    /// A disabled player stops, and prepares again when asked.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Close();
    void Fail(const std::string& message);
    void FinishPreparing();
    void BeginPlaying();
    /// Shows what is due, and handles the end of the file.
    void ShowDueFrames();
    void Show(video::DecodedFrame frame);
    void ReachEnd(double endTime);
    void CoverCamera(Handle<Camera> camera);
    /// Starts, pauses, resumes or moves the sound track to match the pictures.
    void FollowWithSound();
    void StopSound();
    void OnSoundEnd(VoiceId voice, VoiceEnd end);

    std::string m_url;
    VideoSource m_source = VideoSource::Url;
    VideoRenderMode m_renderMode = VideoRenderMode::APIOnly;
    VideoAudioOutputMode m_audioOutputMode = VideoAudioOutputMode::Direct;
    Handle<RenderTexture> m_targetTexture;
    Handle<Camera> m_targetCamera;
    bool m_playOnAwake = false;
    bool m_isLooping = false;
    float m_playbackSpeed = 1;

    std::unique_ptr<video::VideoDecoder> m_decoder;
    /// Memory for pictures, kept from one file to the next.
    std::vector<Bitmap> m_spare;
    int m_width = 0;
    int m_height = 0;
    double m_frameRate = 0;
    int64_t m_frameCount = 0;
    Handle<Texture2D> m_texture;
    double m_time = 0;
    int64_t m_frame = -1;
    int m_lap = 0;
    int m_generation = 0;
    bool m_isPreparing = false;
    bool m_isPrepared = false;
    bool m_isPlaying = false;
    bool m_playWhenPrepared = false;
    bool m_startPending = false;
    bool m_isSeeking = false;
    bool m_atEnd = false;
    std::shared_ptr<const SampleData> m_soundTrack;
    VoiceId m_voice = 0;
    bool m_soundPaused = false;
    bool m_soundDone = false;  ///< The sound track ended before the pictures.
};

}  // namespace engine
