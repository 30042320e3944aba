/*
 * Shows an existing UI object under the timeline UI node for the length of a clip and then returns
 * it. The factory looks the object up, hides it and records its parent on the asset; play
 * reparents, shows and places it; pause moves it back and hides it. That state sits on the asset,
 * so behaviours made from one asset share one object.
 */
#include "cutscene/clips/PlayableAssetUIShow.h"

#include "character/PerfTuner.h"
#include "cutscene/clips/CutsceneUI.h"
#include "engine/animation/Animator.h"
#include "engine/device/Screen.h"
#include "engine/scene/Transform.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::Global;

namespace {

constexpr float kReferenceHeight = 1080;
/// Above the screens that the cut-scene's UI is shown among.
constexpr int kEffectOrder = 80;

}  // namespace

Playable PlayableAssetUIShow::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourUIShow>();
    playable.GetBehaviour<PlayableBehaviourUIShow>()->m_data = shared_from_this();
    // Without a name no lookup is made, and with `m_obj` unset play and pause return at once.
    if (!m_UIName.empty()) {
        const Handle<Transform> parent = owner.GetTransform()->Parent();
        m_obj = Global::Control(m_UIName, parent ? Handle<GameObject>(parent->GetGameObject()) : nullptr);
        if (m_obj) {
            m_obj->SetActive(false);
            m_orgionParentTrans = m_obj->GetTransform()->Parent();
        }
    }
    return playable;
}

void PlayableBehaviourUIShow::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_data || !m_data->m_obj) {
        return;
    }
    // Looked up on the first play and kept; while no node is found, the next play tries again.
    if (!m_UIParentObj) {
        m_UIParentObj = CutsceneUI::TimelineNode();
    }
    if (!m_UIParentObj) {
        return;
    }
    GameObject& shown = *m_data->m_obj;
    if (const Handle<Animator> animator = shown.GetComponent<Animator>()) {
        animator->SetSpeed(m_data->m_speed);
    }
    shown.GetTransform()->SetParent(m_UIParentObj, true);
    shown.SetActive(true);
    // Follows the reparent because the index counts among the new parent's children.
    shown.GetTransform()->SetSiblingIndex(m_data->m_order);
    // Both values are turned to float before dividing, and a height of 0 counts as 1. On a 1920 by
    // 1080 screen the aspect is about 1.78, so `m_posX` 0.5 gives 960 and `m_posY` 0.5 gives 540.
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
    PerfTuner::SetLocalPosByUIGO(&shown, m_data->m_posX * kReferenceHeight * aspect, m_data->m_posY * kReferenceHeight);
    PerfTuner::SetLocalScaleByGO(&shown, 1, 1, 1);
    PerfTuner::SetEffectDepth(shown, kEffectOrder, false);
}

void PlayableBehaviourUIShow::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_data || !m_data->m_obj) {
        return;
    }
    // An object that had no parent when the graph was built has nowhere to return to, so it is
    // destroyed.
    if (!m_data->m_orgionParentTrans) {
        Destroy(m_data->m_obj);
        return;
    }
    m_data->m_obj->GetTransform()->SetParent(m_data->m_orgionParentTrans, true);
    m_data->m_obj->SetActive(false);
}

void PlayableAssetUIShow::Describe(ClassBuilder<PlayableAssetUIShow>& type) {
    using Self = PlayableAssetUIShow;
    type.Field("m_orgionParentTrans", &Self::m_orgionParentTrans, Scripted)
        .Field("m_obj", &Self::m_obj, Scripted)
        .Field("m_UIName", &Self::m_UIName, Saved | Scripted)
        .Field("m_speed", &Self::m_speed, Saved | Scripted)
        .Field("m_order", &Self::m_order, Saved | Scripted)
        .Field("m_posX", &Self::m_posX, Saved | Scripted)
        .Field("m_posY", &Self::m_posY, Saved | Scripted);
}

void PlayableBehaviourUIShow::Describe(ClassBuilder<PlayableBehaviourUIShow>& type) {
    type.Field("m_data", &PlayableBehaviourUIShow::m_data, Scripted)
        .Field("m_UIParentObj", &PlayableBehaviourUIShow::m_UIParentObj, Scripted);
}
