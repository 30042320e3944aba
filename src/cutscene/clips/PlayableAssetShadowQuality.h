/*
 * Declares three kinds of timeline clip, each as an asset that holds the settings and creates a
 * playable, paired with a behaviour that receives the callbacks of play. The shadow behaviour has
 * its own fields for the two distances, while the other two behaviours point back to their asset,
 * which `enable_shared_from_this` lets the asset hand out from inside a member function. Of the
 * three behaviours, only the shadow one handles pause, and the scene node one acts on play alone,
 * with no per-frame step.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

/// Sets the main light's shadow distance for a close-up while the clip plays.
class PlayableAssetShadowQuality : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetShadowQuality, engine::PlayableAsset)

public:
    float shadowDistance = 1;
    float m_shadowDistanceWhenPause = 20;  ///< Below 0 leaves the clip's distance in force.

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourShadowQuality : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourShadowQuality, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

    // Both distances start at the same values as the asset's fields, so a behaviour that was never
    // filled in matches a clip with default settings.
    float m_shadowDistance = 1;
    float m_shadowDistanceWhenPause = 20;
};

/// Holds the director at speed 0 until the scene chunks that it names are loaded.
class PlayableAssetRequireChunk : public engine::PlayableAsset,
                                  public std::enable_shared_from_this<PlayableAssetRequireChunk> {
    BRASK_CLASS(PlayableAssetRequireChunk, engine::PlayableAsset)

public:
    std::vector<std::string> SceneNames;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourRequireChunk : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourRequireChunk, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;

    // Shares ownership, so the asset and its list of names live at least as long as this behaviour
    // holds them. Null until set.
    std::shared_ptr<PlayableAssetRequireChunk> Asset;
    engine::Handle<engine::PlayableDirector> Director;
    bool _isWaiting = false;
};

/// Tells scene streaming to fill the spheres it names whatever their distance from the camera.
class PlayableAssetTimelineSceneNodeChecker
    : public engine::PlayableAsset,
      public std::enable_shared_from_this<PlayableAssetTimelineSceneNodeChecker> {
    BRASK_CLASS(PlayableAssetTimelineSceneNodeChecker, engine::PlayableAsset)

public:
    std::vector<engine::Vector3> Centers;
    // A list separate from `Centers`: the type itself does not force the two to the same length.
    std::vector<float> Radiuses;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourTimelineSceneNodeChecker : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourTimelineSceneNodeChecker, engine::PlayableBehaviour)

public:
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

    std::shared_ptr<PlayableAssetTimelineSceneNodeChecker> m_Data;
};
