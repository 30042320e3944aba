#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "platform/media/VideoPlayerTool.h"

namespace engine {
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace BraskClient {

/// Plays a chain of short clips on a UI area, one after another, cross-fading each into the next on two raw images
/// "a" and "b" that take turns, and starting a sound with each clip. Each clip has a video player on an object of its
/// own, which `Clear` destroys. The chain ends with the last clip's fade-out, unless that clip loops.
class SequenceVideoPlayer : public engine::Behaviour {
    BRASK_CLASS(SequenceVideoPlayer, engine::Behaviour)

public:
    /// One clip of the chain. It lives while the chain holds it.
    class PlayClip : public std::enable_shared_from_this<PlayClip> {
    public:
        PlayClip(std::string url, bool loop, float fadeTm, float speed, engine::Handle<engine::RawImage> rawImage,
                 int renderIdx, int jumpFrame);

        void Perpare();
        void Play();
        void Stop();
        /// One frame of fading; the next clip first when this one has finished.
        void UpdateClip();
        void Dispose();

        std::string url;
        bool loop = false;
        engine::Handle<engine::VideoPlayer> render;
        engine::Handle<engine::RawImage> rawImage;
        int renderIdx = 0;
        bool isFirst = false;
        bool perpareing = false;
        bool perpared = false;
        bool playing = false;
        bool waitPlay = false;
        bool finished = false;
        bool fadeIn = false;
        bool fadeOut = false;
        std::shared_ptr<PlayClip> nextClip;
        int playFrame = -1;
        float fadetm = 0;
        float playspeed = 1;
        int jumpFrame = 0;
        engine::Event<> onLastFadeOut;
        bool isDispose = false;
        /// The sound that starts with each clip of the character-creation screens; empty for their loops.
        static const std::map<std::string, std::string, std::less<>> _audioEventList;

    private:
        void OnPrepareCompleted(engine::VideoPlayer& player);
        void OnEnd(engine::VideoPlayer& player);
        void FadeInStep();
        void FadeOutStep();
        void SetAlpha(float alpha);
        float Alpha() const;

        float m_alpha = 0;
    };

    void SetVideoSize(engine::Handle<engine::RawImage> image);
    engine::Handle<SequenceVideoPlayer> Append(const std::string& url, bool loop, float speed);
    void Begin(engine::Action<> onComplete);
    engine::Handle<SequenceVideoPlayer> Clear();

    float mVideoWidth = std::numeric_limits<float>::quiet_NaN();
    float mVideoHeight = std::numeric_limits<float>::quiet_NaN();
    AdaptType adapt = AdaptType::Strech;
    float fadeTm = 0.1f;
    int jumpFrame = 5;
    engine::Handle<engine::RawImage> currentRender;
    engine::Handle<engine::RawImage> nextRender;
    std::shared_ptr<PlayClip> currentClip;
    std::shared_ptr<PlayClip> lastClip;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RawImage> MakeRender(const std::string& name);
};

}  // namespace BraskClient
