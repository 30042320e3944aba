/*
 * Pairs each clip asset, which holds the saved settings, with a behaviour that holds what one
 * graph needs at run time. An asset's CreatePlayable makes the behaviour and fills it, so the
 * behaviours' own fields start empty and are not settings.
 */
#pragma once

#include <string>

#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Animator;
}

/// Fires an animator trigger on a bound object's model when the clip plays.
class PlayableAssetAction : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetAction, engine::PlayableAsset)

public:
    // The animator is taken from this object's first child, not from the object itself.
    engine::ExposedReference pObj;
    std::string actName;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourAction : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourAction, engine::PlayableBehaviour)

public:
    // Called by CreatePlayable, ahead of any play; without it m_parentObj is null and the clip
    // triggers nothing.
    void initData(engine::Handle<engine::GameObject> pObj, std::string actName);
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

    engine::Handle<engine::GameObject> m_parentObj;
    std::string m_actName;
    // Filled at the first play that finds an animator, then reused.
    engine::Handle<engine::Animator> m_anim;
};

/// Plays a bound audio source when the clip plays.
class PlayableAssetAudio : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetAudio, engine::PlayableAsset)

public:
    engine::ExposedReference vObj;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourAudio : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourAudio, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

    engine::Handle<engine::Object> m_audio;
};

/// Plays a bound video player, over the UI camera, when the clip plays.
class PlayableAssetVideo : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetVideo, engine::PlayableAsset)

public:
    engine::ExposedReference vObj;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourVideo : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourVideo, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

    // Set when the graph is built; null when vObj gives no VideoPlayer, and then the play is
    // skipped.
    engine::Handle<engine::Object> m_video;
};
