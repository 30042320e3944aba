/*
 * Runs a clip that shows a list of texts through a MultipleTextFadeIn component in the cut-scene
 * UI. CreatePlayable copies the timing and the texts into the behaviour, OnBehaviourPlay finds the
 * component and hands them over, and OnBehaviourPause ends the effect and hides its parent object.
 */
#include "cutscene/clips/PlayableAssetMultipleText.h"

#include "cutscene/clips/CutsceneUI.h"
#include "cutscene/clips/TypewriterEffect.h"
#include "engine/scene/Transform.h"

using namespace engine;

Playable PlayableAssetMultipleText::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourMultipleText>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourMultipleText>();
    behaviour.m_interval = m_interval;
    behaviour.m_fadeInTime = m_fadeInTime;
    // This is a copy of the whole list, so later edits to the asset do not reach a playable that
    // already exists.
    behaviour.m_TextList = m_TextList;
    return playable;
}

void PlayableBehaviourMultipleText::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_multipleTextFadeIn) {
        if (const Handle<GameObject> node = CutsceneUI::PanelNode("MultipleTextNode")) {
            node->SetActive(true);
            m_multipleTextFadeIn = node->GetComponentInChildren<MultipleTextFadeIn>(true);
        }
    }
    // Without the panel node or the component the clip shows nothing, and OnBehaviourPause then
    // has nothing to undo.
    if (!m_multipleTextFadeIn) {
        return;
    }
    // StartFadeIn takes parallel lists, so both are filled in the same pass and entry i of one
    // belongs to entry i of the other; three TextInfo entries give three texts and three
    // positions.
    std::vector<std::string> texts;
    std::vector<Vector2> positions;
    for (const TextInfo& info : m_TextList) {
        texts.push_back(info.m_text);
        positions.push_back(info.m_pos);
    }
    m_multipleTextFadeIn->StartFadeIn(texts, positions, m_interval, m_fadeInTime);
}

void PlayableBehaviourMultipleText::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (!m_multipleTextFadeIn) {
        return;
    }
    // The effect is ended while its object is still active, before the parent is hidden.
    m_multipleTextFadeIn->End();
    if (const Handle<Transform> parent = m_multipleTextFadeIn->GetTransform()->Parent()) {
        parent->GetGameObject()->SetActive(false);
    }
}

void TextInfo::Describe(ClassBuilder<TextInfo>& type) {
    type.Field("m_pos", &TextInfo::m_pos, Saved | Scripted).Field("m_text", &TextInfo::m_text, Saved | Scripted);
}

void PlayableAssetMultipleText::Describe(ClassBuilder<PlayableAssetMultipleText>& type) {
    using Self = PlayableAssetMultipleText;
    type.Field("m_interval", &Self::m_interval, Saved | Scripted)
        .Field("m_fadeInTime", &Self::m_fadeInTime, Saved | Scripted)
        .Field("m_TextList", &Self::m_TextList, Saved | Scripted);
}

// Runtime state only: the first three fields mirror the asset, and the handle is found at play.
void PlayableBehaviourMultipleText::Describe(ClassBuilder<PlayableBehaviourMultipleText>& type) {
    using Self = PlayableBehaviourMultipleText;
    type.Field("m_interval", &Self::m_interval, Scripted)
        .Field("m_fadeInTime", &Self::m_fadeInTime, Scripted)
        .Field("m_TextList", &Self::m_TextList, Scripted)
        .Field("m_multipleTextFadeIn", &Self::m_multipleTextFadeIn, Scripted);
}
