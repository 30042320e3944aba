/*
 * Feeds the profiles of a cut-scene track's clips into hidden post volumes under the bound camera.
 * In each frame PrepareFrame empties the blend list, ProcessFrame adds the clips that count, and
 * RefreshPostProcessVolume copies the list onto volumes that GetDynamicBrainVolumes finds or
 * makes. The blend list and `sVolumes` are static, so mixers share them, and the steps have to run
 * in that order. The volumes outlive the frame and are reused, with profile and weight set anew by
 * each refresh.
 */
#include "render/post/drivers/MWPostProcessTrack.h"

#include <bit>

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/effects/MWDepthOfField.h"

using namespace engine;
using namespace PostProcessing;

void MWPostProcessBlends::AddMWPostProcessInfo(Handle<PostProcessProfile> profile, float weight) {
    sMWPostProcessBlends.push_back({profile, weight});
}

// Writes `weight` on either path, so the caller need not preset it; a negative index is treated
// like one past the end.
Handle<PostProcessProfile> MWPostProcessBlends::GetMWPostProcessInfo(int index, float& weight) {
    if (index < 0 || index >= GetMWPostProcessBlendsCount()) {
        weight = 0;
        return nullptr;
    }
    weight = sMWPostProcessBlends[index].m_weight;
    return sMWPostProcessBlends[index].m_ppp;
}

int MWPostProcessBlends::GetMWPostProcessBlendsCount() {
    return static_cast<int>(sMWPostProcessBlends.size());
}

void MWPostProcessBlends::Clear() {
    sMWPostProcessBlends.clear();
}

Playable MWPostProcessTrack::CreateTrackMixer(PlayableGraph& graph, GameObject& /*owner*/, int inputCount) {
    for (TimelineClip& clip : clips) {
        const auto* asset = dynamic_cast<const MWPostProcessClipAsset*>(clip.asset.get());
        if (!asset) {
            continue;
        }
        if (const Handle<PostProcessProfile> profile =
                asset->virtualPostProcess.Resolve<PostProcessProfile>(graph.GetResolver())) {
            clip.displayName = profile->Name();
        }
    }
    return graph.CreateScriptPlayable<MWTimelinePostProcess>(inputCount);
}

Playable MWPostProcessClipAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<MWPostProcessPlayable>();
    MWPostProcessPlayable& behaviour = *playable.GetBehaviour<MWPostProcessPlayable>();
    // Either reference may resolve to null: ProcessFrame then skips a clip without a profile, and
    // leaves the focus alone for one without a lock target.
    behaviour.virtualPostProcess = virtualPostProcess.Resolve<PostProcessProfile>(graph.GetResolver());
    behaviour.virtualLockTarget = virtualLockTarget.Resolve<GameObject>(graph.GetResolver());
    return playable;
}

void MWTimelinePostProcess::PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {
    // ProcessFrame only appends, so without this the list would grow with the playing clips every
    // frame.
    MWPostProcessBlends::Clear();
}

void MWTimelinePostProcess::ProcessFrame(Playable playable, const FrameData& /*info*/, Handle<Object> playerData) {
    int taken = 0;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const float weight = playable.GetInputWeight(i);
        const Playable input = playable.GetInput(i);
        const MWPostProcessPlayable* clip = input.IsValid() ? input.GetBehaviour<MWPostProcessPlayable>() : nullptr;
        if (!clip || !clip->virtualPostProcess || weight <= k_MinWeight ||
            playable.GetPlayState() != PlayState::Playing) {
            continue;
        }
        // Only clips that passed the test use up a place: with weights 0, 0.3, 0.5 and 0.2, the
        // second and third blend and the fourth is dropped.
        if (taken == k_MaxBlends) {
            break;
        }
        ++taken;
        MWDepthOfField* depthOfField = clip->virtualPostProcess->GetSetting<MWDepthOfField>();
        // `m_camera` is still the one that the previous ProcessFrame left, since it is looked up
        // only after this loop; while it is null, the profile's own focus distance stands.
        if (m_camera && depthOfField && clip->virtualLockTarget) {
            // The profile asset itself keeps the focus after the cut-scene.
            depthOfField->focusDistance.value = Vector3::Distance(clip->virtualLockTarget->GetTransform()->Position(),
                                                                  m_camera->GetTransform()->Position());
        }
        MWPostProcessBlends::AddMWPostProcessInfo(clip->virtualPostProcess, weight);
    }

    // Cleared first, so that a camera unbound since the last frame is not used again.
    m_camera = nullptr;
    if (playerData) {
        if (const Handle<GameObject> object = playerData.As<GameObject>()) {
            m_camera = object->GetComponent<Camera>();
        } else if (const Handle<Camera> camera = playerData.As<Camera>()) {
            m_camera = camera;
        } else {
            throw Error(
                "Specified cast is not valid: the post-effect track is bound to a {}, not to a camera or its "
                "object.",
                playerData->GetClass().Name());
        }
    }
    if (m_camera) {
        RefreshPostProcessVolume(*m_camera);
    }
}

void MWTimelinePostProcess::OnGraphStop(Playable /*playable*/) {
    // Empties only the list of handles; the volumes stay on the hidden child, where
    // GetDynamicBrainVolumes can find them later.
    sVolumes.clear();
}

void MWTimelinePostProcess::RefreshPostProcessVolume(Camera& camera) {
    // GetDynamicBrainVolumes replaces the list only when it finds a hidden child, and otherwise
    // appends to what is there; without this, volumes of another camera could be taken over.
    sVolumes.clear();
    const Handle<PostProcessLayer> layer = camera.GetComponent<PostProcessLayer>();
    if (!layer || !layer->IsEnabled() || layer->volumeLayer == 0) {
        return;
    }
    const int count = MWPostProcessBlends::GetMWPostProcessBlendsCount();
    std::vector<Handle<PostProcessVolume>>& volumes = GetDynamicBrainVolumes(camera, layer->volumeLayer, count);
    // There may be more volumes than `count`: when two clips drop to one, the second volume is
    // left with weight 0 and no profile.
    for (const Handle<PostProcessVolume>& volume : volumes) {
        volume->weight = 0;
        volume->sharedProfile = nullptr;
        volume->SetProfile(nullptr);
    }
    for (int i = 0; i < count; ++i) {
        float weight = 0;
        PostProcessVolume& volume = *volumes[i];
        volume.sharedProfile = MWPostProcessBlends::GetMWPostProcessInfo(i, weight);
        volume.isGlobal = true;
        // The first clip gets -999 and the second -998, so the later one ranks higher. Such whole
        // numbers are exact in a float, so the comparison is reliable, and the layer is marked
        // dirty only when a priority changes, not every frame.
        if (volume.priority != static_cast<float>(i) + k_LowestPriority) {
            volume.priority = static_cast<float>(i) + k_LowestPriority;
            PostProcessManager::instance().SetLayerDirty(volume.GetGameObject()->Layer());
        }
        volume.weight = weight;
    }
}

std::vector<Handle<PostProcessVolume>>& MWTimelinePostProcess::GetDynamicBrainVolumes(Camera& camera, int layer,
                                                                                      int minimumCount) {
    Transform& parent = *camera.GetTransform();
    Handle<GameObject> owner;
    // The owner is recognised by its hide flags and by having a volume, not by its name.
    for (int i = 0; i < parent.ChildCount() && !owner; ++i) {
        GameObject& child = *parent.GetChild(i)->GetGameObject();
        if (child.GetHideFlags() != HideFlags::HideAndDontSave) {
            continue;
        }
        child.SetActive(true);
        sVolumes = child.GetComponents<PostProcessVolume>();
        if (!sVolumes.empty()) {
            owner = &child;
        }
    }
    // With no clip playing no owner is made, but volumes found above are still returned for the
    // caller to reset.
    if (minimumCount < 1) {
        return sVolumes;
    }
    if (!owner) {
        owner = GameObject::Create(sVolumeOwnerName);
        owner->SetHideFlags(HideFlags::HideAndDontSave);
        owner->GetTransform()->SetParent(&parent, false);
    }
    // `layer` is a mask, and its lowest set bit becomes the layer number: 256 gives 8, 12 gives 2.
    // A mask of 0 has no such bit; RefreshPostProcessVolume returns early for it.
    owner->SetLayer(std::countr_zero(static_cast<unsigned>(layer)));
    while (static_cast<int>(sVolumes.size()) < minimumCount) {
        sVolumes.push_back(owner->AddComponent<PostProcessVolume>());
    }
    return sVolumes;
}

void MWPostProcessBlendInfo::Describe(ClassBuilder<MWPostProcessBlendInfo>& type) {
    type.Field("m_ppp", &MWPostProcessBlendInfo::m_ppp, Scripted)
        .Field("m_weight", &MWPostProcessBlendInfo::m_weight, Scripted);
}

void MWPostProcessBlends::Describe(ClassBuilder<MWPostProcessBlends>& type) {
    using Self = MWPostProcessBlends;
    type.Method("AddMWPostProcessInfo", &Self::AddMWPostProcessInfo, Scripted)
        .Method("GetMWPostProcessInfo", &Self::GetMWPostProcessInfo, Scripted)
        .Method("GetMWPostProcessBlendsCount", &Self::GetMWPostProcessBlendsCount, Scripted)
        .Method("Clear", &Self::Clear, Scripted);
}

void MWPostProcessTrack::Describe(ClassBuilder<MWPostProcessTrack>& /*type*/) {}

// Saves the unresolved references; the handles they resolve to live in MWPostProcessPlayable,
// whose fields are not saved.
void MWPostProcessClipAsset::Describe(ClassBuilder<MWPostProcessClipAsset>& type) {
    type.Field("virtualPostProcess", &MWPostProcessClipAsset::virtualPostProcess, Saved)
        .Field("virtualLockTarget", &MWPostProcessClipAsset::virtualLockTarget, Saved);
}

void MWPostProcessPlayable::Describe(ClassBuilder<MWPostProcessPlayable>& type) {
    type.Field("virtualPostProcess", &MWPostProcessPlayable::virtualPostProcess, Scripted)
        .Field("virtualLockTarget", &MWPostProcessPlayable::virtualLockTarget, Scripted);
}

void MWTimelinePostProcess::Describe(ClassBuilder<MWTimelinePostProcess>& type) {
    type.Field("m_camera", &MWTimelinePostProcess::m_camera, Scripted);
}
