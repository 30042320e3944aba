/*
 * Sends a dialog clip's lines to Lua when it plays. CreatePlayable hands the behaviour its asset
 * and the director found on the owner; OnBehaviourPlay then reads speed and frame rate from that
 * director, converts frame numbers to seconds inside the asset, and calls the handler. The checks
 * come first, so a play that is turned away leaves the stored times untouched.
 */
#include "cutscene/clips/PlayableAssetDialog.h"

#include "core/Debugger.h"
#include "cutscene/TimelineUtil.h"
#include "engine/base/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

Playable PlayableAssetDialog::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourDialog>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourDialog>();
    behaviour.m_data = shared_from_this();
    behaviour.m_timeline = owner.GetComponent<PlayableDirector>();
    return playable;
}

void PlayableBehaviourDialog::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // A negative speed means reverse playback, which sends no lines; speed 0 still does. getSpeed
    // throws if the owner had no director.
    if (!m_data || TimelineUtil::getSpeed(m_timeline) < 0) {
        return;
    }
    const LuaScriptMgr* scripts = LuaScriptMgr::Instance();
    const LuaFunction function = scripts ? scripts->GetFunction("CutsceneManager", "triggerForDialog") : LuaFunction();
    if (!function) {
        Log::Error("luaFunction is null");
        return;
    }
    const float frameRate = TimelineUtil::getFrameRate(m_timeline);
    // getFrameRate gives 0 without a timeline, and the rate is the divisor below.
    if (frameRate == 0) {
        Debugger::LogError("frameRate == 0");
        return;
    }
    // At 30 frames a second, endFrame 45 becomes 1.5 s.
    m_data->endTime = static_cast<float>(m_data->endFrame) / frameRate;
    for (const std::shared_ptr<PlayableAssetDialogData>& row : m_data->dialogs) {
        // Null rows are skipped here but stay in the list handed to Lua.
        if (row) {
            row->targetTime = static_cast<float>(row->targetFrame) / frameRate;
        }
    }
    // The list is copied but its row pointers are shared, so the rows passed on are the asset's
    // own.
    const std::vector<std::shared_ptr<PlayableAssetDialogData>> rows = m_data->dialogs;
    function.Call(scripts->GetTable("CutsceneManager"), rows, m_data->endTime);
}

void PlayableAssetDialogData::Describe(ClassBuilder<PlayableAssetDialogData>& type) {
    using Self = PlayableAssetDialogData;
    type.Constructor<>()
        .Field("text", &Self::text, Saved | Scripted)
        .Field("pos", &Self::pos, Saved | Scripted)
        .Field("isDefault", &Self::isDefault, Saved | Scripted)
        .Field("targetFrame", &Self::targetFrame, Saved | Scripted)
        .Field("targetTime", &Self::targetTime, Saved | Scripted);
}

void PlayableAssetDialog::Describe(ClassBuilder<PlayableAssetDialog>& type) {
    type.Field("dialogs", &PlayableAssetDialog::dialogs, Saved | Scripted)
        .Field("endFrame", &PlayableAssetDialog::endFrame, Saved | Scripted)
        .Field("endTime", &PlayableAssetDialog::endTime, Saved | Scripted);
}

void PlayableBehaviourDialog::Describe(ClassBuilder<PlayableBehaviourDialog>& type) {
    type.Field("m_data", &PlayableBehaviourDialog::m_data, Scripted)
        .Field("m_timeline", &PlayableBehaviourDialog::m_timeline, Scripted);
}
