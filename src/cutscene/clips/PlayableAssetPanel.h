/*
 * Declares the asset that names the panel and the behaviour that holds the panel, its two parents
 * and its Lua side while the graph runs.
 */
#pragma once

#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Transform;
}

/// Shows a Lua-driven panel under the timeline UI node while the clip plays, and relays the clip's events to the
/// panel's Lua table.
class PlayableAssetPanel : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetPanel, engine::PlayableAsset)

public:
    // Resolved against the graph when the playable is created; if it yields nothing, the clip
    // moves no panel and calls no Lua.
    engine::ExposedReference pui;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourPanel : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourPanel, engine::PlayableBehaviour)

public:
    engine::Handle<engine::GameObject> ui;
    // The parent the panel had at graph start, to which pause returns it.
    engine::Handle<engine::Transform> m_orginParent;
    engine::Handle<engine::Transform> m_timelineParent;
    // Stays empty when the panel has no LuaBehaviour, which turns all the relayed events off.
    engine::LuaTable m_lua;
    engine::LuaFunction m_prepareFrameFunc;

    void OnGraphStart(engine::Playable playable) override;
    void OnGraphStop(engine::Playable playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

private:
    void CallLua(std::string_view function) const;
};
