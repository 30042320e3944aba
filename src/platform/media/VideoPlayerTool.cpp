/*
 * Finds a video file, prepares it and shows it on a UI image, telling scripts when it starts and
 * ends. `Awake` wires up the image and the player's events, `Start` chooses the url, and the
 * prepared event begins playback if a `Play` request is pending or the play type is `Auto`. Two
 * fields link these steps: `m_manualPlayTime` holds the pending request, with NaN for none, and
 * `m_bPrepared` decides whether `Play` acts at once or waits. On a small package a coroutine may
 * request a download, and `Update` polls until the file turns up. The free sizing functions also
 * serve `SequenceVideoPlayer`.
 */
#include "platform/media/VideoPlayerTool.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "engine/web/WebRequest.h"
#include "lua/LuaRefUpdater.h"

#include <cmath>

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kDefaultVideoWidth = 1200;
constexpr float kDefaultVideoHeight = 540;
// 16:9. The comparison is a strict "less than", so a screen of exactly that shape counts as wide.
constexpr float kWideAspect = 1.7777778f;
constexpr float kNarrowScreenHeight = 1080;
/// A packaged file of this size is a placeholder for one that a small package downloads.
constexpr int64_t kPlaceholderBytes = 3;
constexpr int kFramesBeforeStartCall = 2;

// Looked up afresh on each call, so a resized root is picked up the next time a size is set. The
// fallback is in screen pixels, and also covers a root without a `RectTransform`.
Vector2 UiRootSize() {
    if (const Handle<GameObject> root = GameObject::Find("/BraskManager/UIManager")) {
        if (const Handle<RectTransform> rect = root->GetComponent<RectTransform>()) {
            return rect->GetRect().Size();
        }
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

Vector2 VideoImageSize(AdaptType adapt, Vector2 video, Vector2 root) {
    // NaN marks a size that was not set. It needs its own test because `NaN <= 0` is false.
    const float d = std::isnan(video.x) || video.x <= 0 ? kDefaultVideoWidth : video.x;
    const float c = std::isnan(video.y) || video.y <= 0 ? kDefaultVideoHeight : video.y;
    const float e = root.x;
    const float f = root.y;
    switch (adapt) {
        case AdaptType::Strech:
            return root;
        case AdaptType::HasBlack:
            // The root being wider than the video makes height the limit, otherwise width is. A
            // 1200 x 540 video in a 1920 x 1080 root becomes 1920 x 864, leaving bars of 108 above
            // and below.
            return e / f > d / c ? Vector2(d * f / c, f) : Vector2(e, c * e / d);
        case AdaptType::NoBlack:
            // The same two candidates with the choice swapped: that video becomes 2400 x 1080 and
            // overhangs by 240 on each side.
            return e / f > d / c ? Vector2(e, c * e / d) : Vector2(d * f / c, f);
        case AdaptType::AutoAdapt: {
            const float aspect =
                static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
            // The shape tested is the screen's, not the root's. Width then follows from the
            // height, so the video keeps its proportions and may be wider or narrower than the
            // root.
            const float height = aspect < kWideAspect ? kNarrowScreenHeight : f;
            return {d * height / c, height};
        }
    }
    return root;
}

// With both anchors on one point, the size delta is the image's full size and not a margin against
// the parent.
void SetVideoSize(RectTransform& image, AdaptType adapt, float videoWidth, float videoHeight) {
    image.SetAnchorMin({0.5f, 0.5f});
    image.SetAnchorMax({0.5f, 0.5f});
    image.SetSizeDelta(VideoImageSize(adapt, {videoWidth, videoHeight}, UiRootSize()));
}

// Guards each `Prepare` and `Play` of the player in this class, and is asked anew each time.
bool VideoPlayerTool::CanPlay() {
    return MediaHooks::IsCanPlayVideo();
}

std::string VideoPlayerTool::PackagePath() const {
    return Application::StreamingAssetsPath() + "/Video/" + mVideoName;
}

// Same "/Video/" layout as the package, so one name serves both places; `Start` prefers a file
// found here.
std::string VideoPlayerTool::DownloadedPath() const {
    return Define::DownLoadStreamAssetsPath() + "/Video/" + mVideoName;
}

void VideoPlayerTool::Awake() {
    if (!m_rawImage) {
        m_rawImage = GetGameObject()->GetComponent<RawImage>();
        if (!m_rawImage) {
            // Only an image created here gets the loaded material; one that was already there
            // keeps its own.
            m_rawImage = GetGameObject()->AddComponent<RawImage>();
            m_matRefset = MediaHooks::LoadAsset("ModelRTTUI", Bind(this, &VideoPlayerTool::OnMaterialLoaded));
        }
    }
    SetVideoSize();
    isMeiZuDevice = Text::ToLower(SystemInfo::DeviceName()).find("meizu") != std::string::npos;
    // On these devices the video is drawn into a texture this object holds. `Start` hands it to
    // both player and image, so `VideoPlayerStarted` must leave the image's texture alone. Its
    // size depends on `mVideoName` as it stands now: a name containing "draw" gets 1920 x 1080,
    // others 1200 x 540.
    if (isMeiZuDevice) {
        const bool isLarge = mVideoName.find("draw") != std::string::npos;
        cacheRT = RenderTexture::GetTemporary(isLarge ? 1920 : 1200, isLarge ? 1080 : 540);
    }
    m_rawImage->SetRaycastTarget(true);
    // Fully transparent until `VideoPlayerStarted` turns it white, so no empty image shows while
    // the video loads.
    m_rawImage->SetColor(m_defaultColor);

    m_videoPlayer = GetGameObject()->GetComponent<VideoPlayer>();
    if (!m_videoPlayer) {
        return;
    }
    m_videoPlayer->SetAudioOutputMode(VideoAudioOutputMode::None);
    m_videoPlayer->started += Bind(this, &VideoPlayerTool::VideoPlayerStarted);
    m_videoPlayer->loopPointReached += Bind(this, [this](VideoPlayer&) { Complete(); });
    // An error counts as the end of the video, so a script waiting for completion still gets its
    // call.
    m_videoPlayer->errorReceived += Bind(this, [this](VideoPlayer&, const std::string& message) {
        Debugger::LogError("Video errorReceived message:" + message);
        Complete();
    });
}

// The hold is kept while the image uses the material, until `OnDestroy`. If the asset is no
// material, it is given back at once, and the exchange with null prevents a second release.
void VideoPlayerTool::OnMaterialLoaded(Handle<Object> asset) {
    if (const Handle<Material> material = asset.As<Material>(); material && m_rawImage) {
        m_rawImage->SetMaterial(material);
    } else if (m_matRefset) {
        std::exchange(m_matRefset, nullptr)->Release();
    }
}

void VideoPlayerTool::SetVideoSize() {
    if (m_rawImage) {
        BraskClient::SetVideoSize(*m_rawImage->GetRectTransform(), adapt, mVideoWidth, mVideoHeight);
    }
}

// Each early return comes before the prepared event is subscribed, so `m_bPrepared` stays false
// and `Play` only records its request.
void VideoPlayerTool::Start() {
    if (!m_videoPlayer) {
        Debugger::LogError("VideoPlayerTool needs a VideoPlayer on its object.");
        return;
    }
    if (m_videoPlayer->GetSource() != VideoSource::Url) {
        Debugger::LogError("VideoPlayer does not work with android assetbundle!");
        m_videoPlayer->Stop();
        return;
    }
    if (mVideoName.empty()) {
        Debugger::LogError("VideoName is null or empty");
        return;
    }
    if (isMeiZuDevice && cacheRT) {
        m_videoPlayer->SetRenderMode(VideoRenderMode::RenderTexture);
        m_videoPlayer->SetTargetTexture(cacheRT);
        m_rawImage->SetTexture(cacheRT);
    }
    const std::string downloaded = DownloadedPath();
    if (MediaHooks::IsLebianSmallPackage() && m_isMaybeWebFile) {
        m_hasRequest = false;
        m_fileCheckTime = 0;
        Debugger::Log("IsDownloadExist:" + downloaded);
        if (Files::Exists(downloaded)) {
            PlayByUrl(downloaded);
        } else {
            // Polled for each step until the download has brought it.
            m_isWebFileExist = false;
            StartRoutine(PackageVideo());
        }
    } else {
        // Switches off the polling in `Update`, since the file is either downloaded already or in
        // the package.
        m_isMaybeWebFile = false;
        Debugger::Log("DStream:" + downloaded);
        PlayByUrl(Files::Exists(downloaded) ? downloaded : PackagePath());
    }
    m_videoPlayer->prepareCompleted += Bind(this, &VideoPlayerTool::Prepared);
}

// Despite the name nothing plays yet: `Prepared` starts playback later. With `isAutoLoad` off only
// the url is set, and preparing is left to `StartLoad` or `OnEnable`.
void VideoPlayerTool::PlayByUrl(const std::string& url) {
    if (m_debug) {
        Debugger::Log("PlayByUrl:" + url);
    }
    m_videoPlayer->SetUrl(url);
    if (isAutoLoad && CanPlay()) {
        m_videoPlayer->Prepare();
    }
}

// Lets scripts run the package lookup directly, without first checking for a downloaded copy as
// `Start` does.
void VideoPlayerTool::GetPackageVideo() {
    StartRoutine(PackageVideo());
}

Routine VideoPlayerTool::PackageVideo() {
    const std::string url = PackagePath();
    if (m_debug) {
        Debugger::Log("GetPackageVideo:" + url);
    }
    // Android keeps packaged files inside the application archive, where ordinary file calls can't
    // reach them, so the file is read through a web request. The test is the same on both paths:
    // exactly 3 bytes means a placeholder and leads to a download, while another size is played
    // from the package.
    if (Application::Platform() == RuntimePlatform::Android) {
        const std::shared_ptr<WebRequest> request = WebRequest::Get(url)->Send();
        co_await request;
        if (request->HasError()) {
            Debugger::LogError("not find GetPackageVideo " + url);
        } else if (std::ssize(request->Data()) == kPlaceholderBytes) {
            RequestVideo(SmallPackagePath());
        } else {
            PlayByUrl(url);
        }
        co_await NextFrame();
    } else if (!Files::IsFile(url)) {
        Debugger::LogError("not find GetPackageVideo " + url);
    } else if (Files::Size(url) == kPlaceholderBytes) {
        RequestVideo(SmallPackagePath());
    } else {
        PlayByUrl(url);
    }
}

// `m_hasRequest` blocks a second request for the same start. The hook returns true when it
// refuses, so the result is inverted, and a refused request may be made again.
void VideoPlayerTool::RequestVideo(const std::string& path) {
    if (m_debug) {
        Debugger::Log(Concat("RequestVideo:", path, " hasReq:", m_hasRequest));
    }
    if (m_hasRequest) {
        return;
    }
    const bool refused = MediaHooks::SingleFileDownload(path);
    m_hasRequest = !refused;
}

bool VideoPlayerTool::CheckWebFileExist() {
    if (Files::Exists(DownloadedPath()) || !MediaHooks::IsLebianSmallPackage()) {
        return true;
    }
    if (m_debug) {
        Debugger::Log("CheckWebFileExist:" + mVideoName);
    }
    // The hook answers with a path, empty if it has none; `Update` asks again to use that path as
    // the url.
    return !MediaHooks::CheckLebianRootResExist(SmallPackagePath()).empty();
}

void VideoPlayerTool::Update() {
    // Calls the play callback on the third frame, counting from 0, if the player has not started
    // by then. `VideoPlayerStarted` clears the flag, so a start before that frame cancels this
    // call.
    if (isNeedStartCall && ++frameNum > kFramesBeforeStartCall) {
        isNeedStartCall = false;
        if (m_palyLuaTable && m_playFunc) {
            m_playFunc.Call(m_palyLuaTable, this);
        }
    }
    if (!m_isMaybeWebFile || m_isWebFileExist) {
        return;
    }
    // With a step of 1 s and frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so the third frame
    // checks. The sum then restarts at 0, and the extra 0.2 is dropped.
    m_fileCheckTime += Time::DeltaTime();
    if (m_fileCheckTime <= m_fileCheckStepSec) {
        return;
    }
    m_fileCheckTime = 0;
    if (CheckWebFileExist()) {
        m_isWebFileExist = true;
        const std::string downloaded = DownloadedPath();
        const std::string cached = MediaHooks::CheckLebianRootResExist(SmallPackagePath());
        // The downloaded copy wins over the path the hook reports. Since `m_isWebFileExist` is now
        // true, this runs once per search.
        PlayByUrl(Files::Exists(downloaded) || cached.empty() ? downloaded : cached);
    }
}

void VideoPlayerTool::Prepared(VideoPlayer& player) {
    m_bPrepared = true;
    // A pending request wins over the play type, so even a `Manual` video starts here if `Play`
    // was called early. For `Auto`, -1 is simply a value that is not NaN.
    if (!std::isnan(m_manualPlayTime)) {
        Play(m_manualPlayTime);
    } else if (!player.IsPlaying() && m_playType == PlayType::Auto) {
        Play(-1);
    }
}

// Before the video is prepared the request is only stored, and `Prepared` repeats the call with
// it. The request is not cleared by playing; `Hide`, `OnDisable` and `StartLoad` do that. `onPlay`
// runs even if the device may not play videos.
void VideoPlayerTool::Play(float time) {
    m_manualPlayTime = time;
    if (!m_bPrepared) {
        return;
    }
    if (CanPlay()) {
        m_videoPlayer->Play();
    }
    onPlay();
}

void VideoPlayerTool::VideoPlayerStarted(VideoPlayer& player) {
    Debugger::Log("VideoPlayerStarted " + player.GetGameObject()->Name());
    if (!(isMeiZuDevice && cacheRT)) {
        m_rawImage->SetTexture(player.GetTexture());
    }
    m_rawImage->SetColor(m_whiteColor);
    // Cancels the delayed call in `Update`, as the callback is made right here.
    isNeedStartCall = false;
    frameNum = 0;
    if (m_palyLuaTable && m_playFunc) {
        m_playFunc.Call(m_palyLuaTable, this);
    }
}

// Runs at each loop point, so a looping video reports completion once per round.
void VideoPlayerTool::Complete() {
    if (m_luaTable && m_completeFunc) {
        m_completeFunc.Call(m_luaTable);
    }
}

// Acts on the first call only, and the flag is set before the checks, so a call that prepares
// nothing counts too. It matters when `isAutoLoad` is off, as `PlayByUrl` prepares otherwise. An
// earlier `Play` request is dropped, which leaves `m_playType` to decide whether the video starts
// once prepared.
void VideoPlayerTool::StartLoad() {
    if (std::exchange(m_isStartLoad, true)) {
        return;
    }
    if (m_videoPlayer && !m_videoPlayer->IsPrepared() && !isAutoLoad) {
        Debugger::Log("VideoPlayer StartLoad " + m_videoPlayer->GetGameObject()->Name());
        if (CanPlay()) {
            m_videoPlayer->Prepare();
        }
        m_manualPlayTime = std::numeric_limits<float>::quiet_NaN();
    }
}

// Rewinds and pauses, so the next `Play` starts from the beginning without preparing again. The
// image keeps its colour and last texture; `SetImageColor` is what makes it transparent.
void VideoPlayerTool::Hide() {
    m_manualPlayTime = std::numeric_limits<float>::quiet_NaN();
    if (m_videoPlayer && m_videoPlayer->IsPlaying()) {
        m_videoPlayer->SetTime(0);
        m_videoPlayer->Pause();
    }
}

void VideoPlayerTool::OnEnable() {
    // An empty url means no file has been chosen yet, and `PlayByUrl` will see to the preparing.
    // After a disable the url is still set, so the video is prepared again here.
    if (m_videoPlayer && !m_bPrepared && CanPlay() && !m_videoPlayer->GetUrl().empty()) {
        m_videoPlayer->Prepare();
    }
}

void VideoPlayerTool::OnDisable() {
    Hide();
    // Makes a `Play` call wait for the preparation that `OnEnable` starts.
    m_bPrepared = false;
    m_manualPlayTime = std::numeric_limits<float>::quiet_NaN();
}

void VideoPlayerTool::OnDestroy() {
    if (m_matRefset) {
        std::exchange(m_matRefset, nullptr)->Release();
    }
    if (cacheRT) {
        // The texture came from `GetTemporary` and has to be given back to that pool.
        RenderTexture::ReleaseTemporary(std::exchange(cacheRT, {}));
    }
}

void VideoPlayerTool::SetCompleteFunc(LuaTable table, LuaFunction func) {
    m_luaTable = std::move(table);
    m_completeFunc = std::move(func);
    LuaRefUpdater::AddToObj(m_luaTable, this);
    LuaRefUpdater::AddToObj(m_completeFunc, this);
    // Where videos may not play, no end event will come, so completion is reported at once. The
    // script's function can therefore run before this call returns.
    if (!CanPlay() && m_luaTable && m_completeFunc) {
        Complete();
    }
}

// Set this before the video starts: unlike `SetCompleteFunc`, it makes no call of its own, and a
// start that has already happened is not repeated.
void VideoPlayerTool::SetPlayFunc(LuaTable table, LuaFunction func) {
    m_palyLuaTable = std::move(table);
    m_playFunc = std::move(func);
    LuaRefUpdater::AddToObj(m_palyLuaTable, this);
    LuaRefUpdater::AddToObj(m_playFunc, this);
}

void VideoPlayerTool::SetImageColor() {
    if (m_rawImage) {
        m_rawImage->SetColor(m_defaultColor);
    }
}

// Toggles the player component alone, so this component's `OnDisable` does not run and
// `m_bPrepared` keeps its value.
void VideoPlayerTool::ReActive() {
    if (m_videoPlayer) {
        m_videoPlayer->SetEnabled(false);
        m_videoPlayer->SetEnabled(true);
    }
}

// `m_playType`, `isNeedStartCall` and `frameNum` are saved but not open to scripts. The pending
// request, the prepared flag and the download state are not registered, so they begin at their
// defaults.
void VideoPlayerTool::Describe(ClassBuilder<VideoPlayerTool>& type) {
    BRASK_ENUM(PlayType, Manual, Auto);
    BRASK_ENUM(AdaptType, Strech, HasBlack, NoBlack, AutoAdapt);
    using Self = VideoPlayerTool;
    type.Field("mVideoName", &Self::mVideoName, Saved | Scripted)
        .Field("mVideoWidth", &Self::mVideoWidth, Saved | Scripted)
        .Field("mVideoHeight", &Self::mVideoHeight, Saved | Scripted)
        .Field("adapt", &Self::adapt, Saved | Scripted)
        .Field("m_playType", &Self::m_playType, Saved)
        .Field("m_rawImage", &Self::m_rawImage, Saved | Scripted)
        .Field("m_videoPlayer", &Self::m_videoPlayer, Saved | Scripted)
        .Field("isAutoLoad", &Self::isAutoLoad, Saved | Scripted)
        .Field("isNeedStartCall", &Self::isNeedStartCall, Saved)
        .Field("frameNum", &Self::frameNum, Saved)
        .Field("m_isStartLoad", &Self::m_isStartLoad, Scripted)
        .Field("isMeiZuDevice", &Self::isMeiZuDevice, Scripted)
        .Field("m_isMaybeWebFile", &Self::m_isMaybeWebFile, Saved | Scripted)
        .Field("m_fileCheckStepSec", &Self::m_fileCheckStepSec, Saved | Scripted)
        .Field("m_debug", &Self::m_debug, Saved | Scripted)
        .Field("onPlay", &Self::onPlay, Scripted)
        .Method("GetPackageVideo", &Self::GetPackageVideo, Scripted)
        .Method("SetImageColor", &Self::SetImageColor, Scripted)
        .Method("ReActive", &Self::ReActive, Scripted)
        .Method("StartLoad", &Self::StartLoad, Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Method("Hide", &Self::Hide, Scripted)
        .Method("SetCompleteFunc", &Self::SetCompleteFunc, Scripted)
        .Method("SetPlayFunc", &Self::SetPlayFunc, Scripted)
        .Method("SetVideoSize", &Self::SetVideoSize, Scripted);
}

}  // namespace BraskClient
