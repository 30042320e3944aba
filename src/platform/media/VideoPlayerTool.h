#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "platform/media/MediaHooks.h"

namespace engine {
class RawImage;
class RectTransform;
class RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace BraskClient {

enum class PlayType { Manual = 1, Auto = 2 };
/// How a video's image fits the UI root: stretched, inside it with bars, covering it, or at 1080 units high on screens
/// narrower than 16:9.
enum class AdaptType { Strech = 0, HasBlack = 1, NoBlack = 2, AutoAdapt = 3 };

/// The size of a video's image under `adapt`, for a video of `video` (1200 x 540 where not positive) in `root`.
engine::Vector2 VideoImageSize(AdaptType adapt, engine::Vector2 video, engine::Vector2 root);
/// Centres the image in its parent and gives it that size against the UI root "/BraskManager/UIManager" (the screen
/// where there is none).
void SetVideoSize(engine::RectTransform& image, AdaptType adapt, float videoWidth, float videoHeight);

/// Plays one video file on a UI raw image through the engine's video player on the same object: it sizes the image,
/// finds the file (downloaded content first, then the package, and on a small package a download on demand), and
/// reports start, end and errors to script callbacks. Nothing is prepared or played on a device that may not play
/// videos.
class VideoPlayerTool : public engine::Behaviour {
    BRASK_CLASS(VideoPlayerTool, engine::Behaviour)

public:
    void GetPackageVideo();
    void SetImageColor();
    void ReActive();
    void StartLoad();
    /// Plays from where the player stands: `time` is kept as the pending request, not sought to.
    void Play(float time);
    void Hide();
    void SetCompleteFunc(engine::LuaTable table, engine::LuaFunction func);
    void SetPlayFunc(engine::LuaTable table, engine::LuaFunction func);
    void SetVideoSize();

    std::string mVideoName;
    float mVideoWidth = std::numeric_limits<float>::quiet_NaN();
    float mVideoHeight = std::numeric_limits<float>::quiet_NaN();
    AdaptType adapt = AdaptType::Strech;
    PlayType m_playType = PlayType::Auto;
    engine::Handle<engine::RawImage> m_rawImage;
    engine::Handle<engine::VideoPlayer> m_videoPlayer;
    bool isAutoLoad = true;
    bool isNeedStartCall = false;
    int frameNum = 0;
    bool m_isStartLoad = false;
    bool isMeiZuDevice = false;
    bool m_isMaybeWebFile = false;
    float m_fileCheckStepSec = 1;
    bool m_debug = true;
    engine::Action<> onPlay;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool CanPlay();
    std::string PackagePath() const;
    std::string DownloadedPath() const;
    std::string SmallPackagePath() const { return "Video/" + mVideoName; }

    void PlayByUrl(const std::string& url);
    engine::Routine PackageVideo();
    void RequestVideo(const std::string& path);
    bool CheckWebFileExist();
    void Prepared(engine::VideoPlayer& player);
    void VideoPlayerStarted(engine::VideoPlayer& player);
    void Complete();
    void OnMaterialLoaded(engine::Handle<engine::Object> asset);

    engine::LuaTable m_luaTable;
    engine::LuaFunction m_completeFunc;
    engine::LuaTable m_palyLuaTable;
    engine::LuaFunction m_playFunc;
    bool m_bPrepared = false;
    float m_manualPlayTime = std::numeric_limits<float>::quiet_NaN();
    engine::Color m_defaultColor{0, 0, 0, 0};
    engine::Color m_whiteColor = engine::Color::White();
    engine::Handle<engine::RenderTexture> cacheRT;
    float m_fileCheckTime = 0;
    bool m_isWebFileExist = true;
    bool m_hasRequest = false;
    std::shared_ptr<MediaHooks::IAssetHold> m_matRefset;
};

}  // namespace BraskClient
