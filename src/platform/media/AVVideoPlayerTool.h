#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "platform/media/plugin/MediaDisplay.h"
#include "platform/media/plugin/MediaPlayer.h"

namespace BraskClient {

/// Plays a packaged or downloaded video under "Video/" through the media-player plug-in, over the whole UI root, and
/// tells a script when it has finished.
class AVVideoPlayerTool : public engine::Behaviour {
    BRASK_CLASS(AVVideoPlayerTool, engine::Behaviour)

public:
    void SetCompleteFunc(engine::LuaTable luaTable, engine::LuaFunction completeFunc);

    /// Device models, any part in any case, on which the picture fits inside the area instead of filling it.
    static inline std::vector<std::string> ScaleFillModels = {"MIX Flip"};

    std::string mVideoName;
    bool mIsWebFile = false;
    bool mUseSoftDecode = false;

protected:
    void Awake() override;

private:
    void OnPlayerEvent(MediaPlayer& player, MediaPlayerEvent event);

    ScaleMode _scaleMode = ScaleMode::ScaleAndCrop;
    engine::Handle<MediaPlayer> m_player;
    engine::Handle<MediaDisplay> m_display;
    engine::LuaTable m_luaTable;
    engine::LuaFunction m_completeFunc;
};

}  // namespace BraskClient
