#pragma once

#include <string>
#include <vector>

#include "engine/timeline/TimelineAsset.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"

namespace engine {
class Camera;
}

/// One profile of the frame's blend, with its weight.
struct MWPostProcessBlendInfo {
    BRASK_RECORD(MWPostProcessBlendInfo)

    engine::Handle<PostProcessing::PostProcessProfile> m_ppp;
    float m_weight = 0;
};

/// The profiles that a post-effect track blends in the present frame, in track order. Rebuilt every frame.
class MWPostProcessBlends {
    BRASK_CLASS(MWPostProcessBlends)

public:
    static void AddMWPostProcessInfo(engine::Handle<PostProcessing::PostProcessProfile> profile, float weight);
    /// Null, with weight 0, for an index past the end.
    static engine::Handle<PostProcessing::PostProcessProfile> GetMWPostProcessInfo(int index, float& weight);
    static int GetMWPostProcessBlendsCount();
    static void Clear();

    static inline std::vector<MWPostProcessBlendInfo> sMWPostProcessBlends;
};

/// A cut-scene track that blends whole post profiles into the picture of the camera bound to it: each clip's profile
/// goes on a hidden global volume under the camera, with the clip's weight.
class MWPostProcessTrack : public engine::TrackAsset {
    BRASK_CLASS(MWPostProcessTrack, engine::TrackAsset)

public:
    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner, int inputCount) override;
};

/// One clip: the profile it shows and, optionally, the object its depth of field focuses on.
class MWPostProcessClipAsset : public engine::PlayableAsset {
    BRASK_CLASS(MWPostProcessClipAsset, engine::PlayableAsset)

public:
    engine::ExposedReference virtualPostProcess;
    engine::ExposedReference virtualLockTarget;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

/// A clip's profile and lock target, resolved through the director when the graph is built.
class MWPostProcessPlayable : public engine::PlayableBehaviour {
    BRASK_CLASS(MWPostProcessPlayable, engine::PlayableBehaviour)

public:
    engine::Handle<PostProcessing::PostProcessProfile> virtualPostProcess;
    engine::Handle<engine::GameObject> virtualLockTarget;
};

/// The track's mixer. At most two clips blend at a time; their volumes sit below any scene volume of ordinary
/// priority.
class MWTimelinePostProcess : public engine::PlayableBehaviour {
    BRASK_CLASS(MWTimelinePostProcess, engine::PlayableBehaviour)

public:
    /// Weights at or below this count as none.
    static constexpr float k_MinWeight = 0.0001f;
    static constexpr int k_MaxBlends = 2;
    static constexpr float k_LowestPriority = -999;

    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Handle<engine::Object> playerData) override;
    void OnGraphStop(engine::Playable playable) override;

    static void RefreshPostProcessVolume(engine::Camera& camera);
    /// The volumes of the hidden owner under the camera, made or added to until there are at least `minimumCount`.
    static std::vector<engine::Handle<PostProcessing::PostProcessVolume>>& GetDynamicBrainVolumes(
        engine::Camera& camera, int layer, int minimumCount);

    static inline std::vector<engine::Handle<PostProcessing::PostProcessVolume>> sVolumes;
    static inline const std::string sVolumeOwnerName = "CutScenePostVolumes";

    engine::Handle<engine::Camera> m_camera;
};
