/*
 * Moves a UI panel under the timeline node for the length of a clip and forwards the clip's events
 * to the panel's Lua table. OnGraphStart must run first, as it records both parents and the table
 * that the other callbacks use. Play and pause then move the panel back and forth, and OnGraphStop
 * destroys a panel that is still under the timeline node.
 */
#include "cutscene/clips/PlayableAssetPanel.h"

#include "character/PerfTuner.h"
#include "cutscene/clips/CutsceneUI.h"
#include "engine/scene/Transform.h"
#include "lua/LuaBehaviour.h"

using namespace engine;
using BraskClient::LuaBehaviour;

Playable PlayableAssetPanel::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourPanel>();
    playable.GetBehaviour<PlayableBehaviourPanel>()->ui = pui.Resolve<GameObject>(graph.GetResolver());
    return playable;
}

void PlayableBehaviourPanel::OnGraphStart(Playable /*playable*/) {
    m_timelineParent = CutsceneUI::TimelineNode();
    if (!ui) {
        return;
    }
    // Remembered before any move, since OnBehaviourPause needs it to put the panel back.
    m_orginParent = ui->GetTransform()->Parent();
    const Handle<LuaBehaviour> behaviour = ui->GetComponent<LuaBehaviour>();
    if (!behaviour) {
        return;
    }
    m_lua = behaviour->LuaObject();
    if (m_lua) {
        // Looked up once because PrepareFrame calls it each frame; the rarer events are looked up
        // by name in CallLua.
        m_prepareFrameFunc = m_lua.GetFunction("prepareFrame");
    }
}

void PlayableBehaviourPanel::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // A panel already under the timeline node is neither moved nor activated again, but Lua still
    // hears of the play.
    if (ui && ui->GetTransform()->Parent() != m_timelineParent) {
        PerfTuner::SetParent(*ui, m_timelineParent);
        ui->SetActive(true);
    }
    CallLua("onBehaviourPlay");
}

void PlayableBehaviourPanel::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    // A panel that had no parent at graph start stays where it is, and OnGraphStop destroys it
    // there.
    if (ui && m_orginParent && ui->GetTransform()->Parent() != m_orginParent) {
        PerfTuner::SetParent(*ui, m_orginParent);
        ui->SetActive(false);
    }
    CallLua("onBehaviourPause");
}

void PlayableBehaviourPanel::OnGraphStop(Playable /*playable*/) {
    if (ui && ui->GetTransform()->Parent() == m_timelineParent) {
        Destroy(ui);
        ui = nullptr;
    }
    // The table is held in m_lua apart from the panel, so this call does not depend on ui, which
    // may just have been cleared.
    CallLua("onGraphStop");
}

void PlayableBehaviourPanel::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    if (m_prepareFrameFunc && m_lua) {
        m_prepareFrameFunc.Call(m_lua);
    }
}

// Every hook is optional: a missing table or function is skipped. The table is passed as the first
// argument, which a Lua method receives as self.
void PlayableBehaviourPanel::CallLua(std::string_view function) const {
    if (!m_lua) {
        return;
    }
    const LuaFunction call = m_lua.GetFunction(function);
    if (call) {
        call.Call(m_lua);
    }
}

void PlayableAssetPanel::Describe(ClassBuilder<PlayableAssetPanel>& type) {
    type.Field("pui", &PlayableAssetPanel::pui, Saved | Scripted);
}

void PlayableBehaviourPanel::Describe(ClassBuilder<PlayableBehaviourPanel>& type) {
    using Self = PlayableBehaviourPanel;
    type.Field("ui", &Self::ui, Scripted)
        .Field("m_orginParent", &Self::m_orginParent, Scripted)
        .Field("m_timelineParent", &Self::m_timelineParent, Scripted)
        .Field("m_lua", &Self::m_lua, Scripted)
        .Field("m_prepareFrameFunc", &Self::m_prepareFrameFunc, Scripted);
}
