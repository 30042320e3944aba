/*
 * Holds three independent clips that adjust the world around a cut-scene. The first sets the
 * shadow distance while it plays and may set another when it pauses. The second requests the map
 * chunks a shot needs, stops the director, and polls in PrepareFrame until they are active. The
 * third hands a set of centres and radii to the scene streaming when it starts. Each asset creates
 * its behaviour in CreatePlayable, which passes on either copied values or a shared pointer to the
 * asset.
 */
#include "cutscene/clips/PlayableAssetShadowQuality.h"

#include <algorithm>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "cutscene/TimelineUtil.h"
#include "engine/timeline/PlayableDirector.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "world/streaming/SceneLoadManager.h"
#include "world/streaming/chunks/ChunkManager.h"

using namespace engine;
using BraskEngine::PlayerCameraController;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::HVPipeline;

Playable PlayableAssetShadowQuality::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourShadowQuality>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourShadowQuality>();
    behaviour.m_shadowDistance = shadowDistance;
    behaviour.m_shadowDistanceWhenPause = m_shadowDistanceWhenPause;
    return playable;
}

void PlayableBehaviourShadowQuality::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    HVPipeline::SetShadowDistance(m_shadowDistance);
    // This flag is static, so it is shared by the whole program and not tied to this clip;
    // OnBehaviourPause clears it.
    CustomGraphicsSettings::isClosePlayer = true;
}

void PlayableBehaviourShadowQuality::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    // Set again each frame, so that a change made elsewhere during the clip does not last.
    HVPipeline::SetShadowDistance(m_shadowDistance);
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    // Both the controller and its zoom can be absent, in which case only the distance is set.
    // Otherwise the zoom's own shadow update is kept off, as it would compete with the clip's
    // distance.
    if (controller && controller->m_CameraZoom) {
        controller->m_CameraZoom->autoUpdateShadow = false;
    }
}

void PlayableBehaviourShadowQuality::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    // A negative value means the distance is left as it is: -1 changes nothing, while 0 is applied
    // as a real distance.
    if (m_shadowDistanceWhenPause >= 0) {
        HVPipeline::SetShadowDistance(m_shadowDistanceWhenPause);
    }
    CustomGraphicsSettings::isClosePlayer = false;
}

Playable PlayableAssetRequireChunk::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourRequireChunk>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourRequireChunk>();
    // The chunk names stay in the asset and are read through this pointer, so the asset must be
    // owned by a shared_ptr.
    behaviour.Asset = shared_from_this();
    behaviour.Director = owner.GetComponent<PlayableDirector>();
    return playable;
}

void PlayableBehaviourRequireChunk::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // Cleared first, so that a wait from an earlier play does not carry over when this one returns
    // early.
    _isWaiting = false;
    // Without a streamed map there is nothing to wait for.
    const Handle<ChunkManager> chunks = ChunkManager::Instance;
    if (!Asset || !chunks) {
        return;
    }
    // The loop does not stop at the first missing chunk, so all the loads are requested together.
    // With three names of which one is active, two loads start and the clip waits for both.
    for (const std::string& name : Asset->SceneNames) {
        if (!chunks->IsChunkActive(name)) {
            chunks->LoadManually(name);
            _isWaiting = true;
        }
    }
    // The director is stopped only if something is missing. PrepareFrame must still be called at
    // speed 0, because it is what ends the wait.
    if (_isWaiting) {
        TimelineUtil::setTimeScale(Director, 0, false);
    }
}

void PlayableBehaviourRequireChunk::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    if (!_isWaiting) {
        return;
    }
    const Handle<ChunkManager> chunks = ChunkManager::Instance;
    const auto active = [&](const std::string& name) { return chunks && chunks->IsChunkActive(name); };
    // All the names are checked again, not just those that were requested, so a chunk that has
    // become inactive since also prolongs the wait.
    if (Asset && std::all_of(Asset->SceneNames.begin(), Asset->SceneNames.end(), active)) {
        // The speed becomes 1 whatever it was before the wait. Clearing the flag afterwards makes
        // this happen once per wait, so later speed changes are not overridden.
        TimelineUtil::setTimeScale(Director, 1, true);
        _isWaiting = false;
    }
}

Playable PlayableAssetTimelineSceneNodeChecker::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourTimelineSceneNodeChecker>();
    playable.GetBehaviour<PlayableBehaviourTimelineSceneNodeChecker>()->m_Data = shared_from_this();
    return playable;
}

void PlayableBehaviourTimelineSceneNodeChecker::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    // Centre i belongs to radius i, so lists of different lengths are ignored as a whole: three
    // centres with two radii set nothing. Two empty lists match and are passed on.
    if (!m_Data || m_Data->Centers.size() != m_Data->Radiuses.size()) {
        return;
    }
    if (const Handle<SceneLoadManager> streaming = SceneLoadManager::Instance()) {
        streaming->SetTimelineSceneNodeChecker(m_Data->Centers, m_Data->Radiuses);
    }
}

void PlayableAssetShadowQuality::Describe(ClassBuilder<PlayableAssetShadowQuality>& type) {
    type.Field("shadowDistance", &PlayableAssetShadowQuality::shadowDistance, Saved | Scripted)
        .Field("m_shadowDistanceWhenPause", &PlayableAssetShadowQuality::m_shadowDistanceWhenPause, Saved | Scripted);
}

// These are the behaviour's copies, filled by CreatePlayable, so they are not marked Saved.
void PlayableBehaviourShadowQuality::Describe(ClassBuilder<PlayableBehaviourShadowQuality>& type) {
    using Self = PlayableBehaviourShadowQuality;
    type.Field("m_shadowDistance", &Self::m_shadowDistance, Scripted)
        .Field("m_shadowDistanceWhenPause", &Self::m_shadowDistanceWhenPause, Scripted);
}

void PlayableAssetRequireChunk::Describe(ClassBuilder<PlayableAssetRequireChunk>& type) {
    type.Field("SceneNames", &PlayableAssetRequireChunk::SceneNames, Saved | Scripted);
}

// Asset and Director are set at creation, while _isWaiting changes during playback; none of them
// is marked Saved.
void PlayableBehaviourRequireChunk::Describe(ClassBuilder<PlayableBehaviourRequireChunk>& type) {
    using Self = PlayableBehaviourRequireChunk;
    type.Field("Asset", &Self::Asset, Scripted)
        .Field("Director", &Self::Director, Scripted)
        .Field("_isWaiting", &Self::_isWaiting, Scripted);
}

// The two lists are stored separately, so nothing here keeps their lengths equal; OnBehaviourPlay
// checks that.
void PlayableAssetTimelineSceneNodeChecker::Describe(ClassBuilder<PlayableAssetTimelineSceneNodeChecker>& type) {
    type.Field("Centers", &PlayableAssetTimelineSceneNodeChecker::Centers, Saved | Scripted)
        .Field("Radiuses", &PlayableAssetTimelineSceneNodeChecker::Radiuses, Saved | Scripted);
}

void PlayableBehaviourTimelineSceneNodeChecker::Describe(
    ClassBuilder<PlayableBehaviourTimelineSceneNodeChecker>& type) {
    type.Field("m_Data", &PlayableBehaviourTimelineSceneNodeChecker::m_Data, Scripted);
}
