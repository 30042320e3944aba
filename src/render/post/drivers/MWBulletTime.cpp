/*
 * Drives the global time scale from a cut-scene track. Building the graph makes a mixer for the
 * track and a playable for each clip, which carries the asset's speed. In each frame PrepareFrame
 * must come before ProcessFrame: the first sets the scale to 1, the second reads it back and
 * replaces it only if a clip counts.
 */
#include "render/post/drivers/MWBulletTime.h"

#include "engine/scene/Time.h"

using namespace engine;

Playable MWBulletTimeTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& /*owner*/, int inputCount) {
    return graph.CreateScriptPlayable<MWTimelineBulletTime>(inputCount);
}

Playable MWBulletTimeClipAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<MWBulletTimePlayable>();
    playable.GetBehaviour<MWBulletTimePlayable>()->speed = speed;
    return playable;
}

void MWTimelineBulletTime::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    Time::SetTimeScale(1);
}

void MWTimelineBulletTime::ProcessFrame(Playable playable, const FrameData& /*info*/, Handle<Object> /*playerData*/) {
    float scale = Time::TimeScale();
    bool first = true;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const float weight = playable.GetInputWeight(i);
        const MWBulletTimePlayable* clip =
            playable.GetInput(i).IsValid() ? playable.GetInput(i).GetBehaviour<MWBulletTimePlayable>() : nullptr;
        if (!clip || weight <= k_MinWeight || playable.GetPlayState() != PlayState::Playing) {
            continue;
        }
        // The first clip that counts overwrites the 1 from PrepareFrame instead of adding to it.
        // Weights 0.25 and 0.75 with speeds 0.2 and 1 give 0.05 + 0.75 = 0.8; without `first` it
        // would be 1.8.
        scale = first ? weight * clip->speed : scale + weight * clip->speed;
        first = false;
    }
    Time::SetTimeScale(scale);
}

void MWTimelineBulletTime::OnGraphStop(Playable /*playable*/) {
    // Otherwise the last frame's scale would outlast the cut-scene.
    Time::SetTimeScale(1);
}

void MWBulletTimeTrack::Describe(ClassBuilder<MWBulletTimeTrack>& /*type*/) {}

void MWBulletTimeClipAsset::Describe(ClassBuilder<MWBulletTimeClipAsset>& type) {
    type.Field("speed", &MWBulletTimeClipAsset::speed, Saved | Scripted);
}

void MWBulletTimePlayable::Describe(ClassBuilder<MWBulletTimePlayable>& type) {
    type.Field("speed", &MWBulletTimePlayable::speed, Scripted);
}

void MWTimelineBulletTime::Describe(ClassBuilder<MWTimelineBulletTime>& /*type*/) {}
