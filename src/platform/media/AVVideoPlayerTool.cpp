#include "platform/media/AVVideoPlayerTool.h"

#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaRefUpdater.h"
#include "platform/media/plugin/MediaPlayer.h"

namespace BraskClient {

using namespace engine;

void AVVideoPlayerTool::Awake() {
    if (RectTransform* rect = GetTransform()->As<RectTransform>()) {
        const Handle<GameObject> root = GameObject::Find("/BraskManager/UIManager");
        const Handle<RectTransform> rootRect = root ? root->GetComponent<RectTransform>() : Handle<RectTransform>();
        rect->SetSizeDelta(rootRect
                               ? rootRect->GetRect().Size()
                               : Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    }
    m_player = GetGameObject()->GetOrAddComponent<MediaPlayer>();
    m_player->m_VideoPath = "Video/" + mVideoName;
    m_player->m_IsWebFile = mIsWebFile;
    if (Application::Platform() == RuntimePlatform::Android) {
        m_player->m_PreferSoftwareDecoder = mUseSoftDecode;
    }
    const std::string model = Text::ToLower(SystemInfo::DeviceModel());
    for (const std::string& entry : ScaleFillModels) {
        if (model.find(Text::ToLower(entry)) != std::string::npos) {
            _scaleMode = ScaleMode::ScaleToFit;
        }
    }
    if (mIsWebFile) {
        m_player->m_CheckPackageFile = true;
    }
    m_display = GetGameObject()->GetComponent<MediaDisplay>();
    if (!m_display) {
        m_display = GetGameObject()->AddComponent<MediaDisplay>();
        m_display->m_NoDefaultDisplay = true;
        m_display->m_DisplayInEditor = false;
    }
    m_display->m_ScaleMode = _scaleMode;
    m_display->m_MediaPlayer = m_player;
    m_player->Events += Bind(this, &AVVideoPlayerTool::OnPlayerEvent);
}

void AVVideoPlayerTool::OnPlayerEvent(MediaPlayer&, MediaPlayerEvent event) {
    if (event == MediaPlayerEvent::FinishedPlaying && m_luaTable && m_completeFunc) {
        m_completeFunc.Call(m_luaTable);
    }
}

void AVVideoPlayerTool::SetCompleteFunc(LuaTable luaTable, LuaFunction completeFunc) {
    m_luaTable = std::move(luaTable);
    m_completeFunc = std::move(completeFunc);
    LuaRefUpdater::AddToObj(m_luaTable, this);
    LuaRefUpdater::AddToObj(m_completeFunc, this);
}

void AVVideoPlayerTool::Describe(ClassBuilder<AVVideoPlayerTool>& type) {
    using Self = AVVideoPlayerTool;
    type.Field("mVideoName", &Self::mVideoName, Saved | Scripted)
        .Field("mIsWebFile", &Self::mIsWebFile, Saved | Scripted)
        .Field("mUseSoftDecode", &Self::mUseSoftDecode, Saved | Scripted)
        .Method("SetCompleteFunc", &Self::SetCompleteFunc, Scripted);
}

}  // namespace BraskClient
