/*
 * Drives one subtitle line through a clip: panel text, voice, mouth movement and an optional
 * background. The factory copies the asset's settings into a behaviour and resolves the scene
 * references. On play the behaviour finds its panel node, starts the voice, activates the node,
 * then writes the line and fades the background in; pause hides the node, clears the text and
 * stops the mouth. The panel handles are kept from one play to the next and can be null, so the
 * steps after `FindNode` test them.
 */
#include "cutscene/clips/PlayableAssetText.h"

#include "audio/AudioManager.h"
#include "character/mouth/MouthAnimation.h"
#include "cutscene/clips/CutsceneUI.h"
#include "cutscene/clips/TypewriterEffect.h"
#include "cutscene/roles/TimelineRole.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::Global;

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

Playable PlayableAssetText::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    // The name's ending marks the lines whose speaker is looked up here. The role found under the
    // owner's parent is stored on the asset and copied to the behaviour below; when the search
    // finds none, the asset keeps the value it had.
    if (playMouthAni && VoiceEvent && VoiceEvent->Name().ends_with("WanJia")) {
        const Handle<Transform> parent = owner.GetTransform()->Parent();
        if (const Handle<TimelineRole> role = parent ? parent->GetComponentInChildren<TimelineRole>() : nullptr) {
            timelineRole = role;
        }
    }
    const Playable playable = graph.CreateScriptPlayable<PlayableBehaviourText>();
    auto& behaviour = *playable.GetBehaviour<PlayableBehaviourText>();
    behaviour.m_dialogueString = dialogueString;
    behaviour.m_textType = textType;
    behaviour.m_bPrinterEffect = printerEffect;
    behaviour.m_bShowTextBlackBg = showTextBlackBg;
    behaviour.Fade = Fade;
    behaviour.VoiceEvent = VoiceEvent;
    behaviour.lipSyncData = lipSyncData;
    behaviour.timelineRole = timelineRole;
    behaviour.person = lipSync.Resolve<GameObject>(graph.GetResolver());
    behaviour.timelineNpcObj = timelineNpcObj.Resolve<GameObject>(graph.GetResolver());
    return playable;
}

void PlayableBehaviourText::FindNode() {
    // The text handle marks a finished search. If the node or its text was missing, the next play
    // searches again.
    if (m_text) {
        return;
    }
    switch (m_textType) {
        case CutsceneTextType::Center:
            m_node = CutsceneUI::PanelNode("TextCenterNode");
            break;
        case CutsceneTextType::Bottom:
            m_node = CutsceneUI::PanelNode("TextBottomNode");
            break;
        default:
            return;
    }
    if (!m_node) {
        return;
    }
    m_text = m_node->GetComponentInChildren<TextGraphic>(true);
    m_img = m_node->GetComponentInChildren<Image>(true);
    m_txtWriter = m_node->GetComponentInChildren<TypewriterEffect>(true);
    if (m_txtWriter) {
        // Kept off until `ShowLine` turns it on, so that its `Update` does not write to the label
        // of a clip that shows its line at once.
        m_txtWriter->SetEnabled(false);
    }
    if (m_img) {
        m_img->SetEnabled(m_bShowTextBlackBg);
    }
}

void PlayableBehaviourText::OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {
    FindNode();
    // Runs after `FindNode` because the voice is given the panel node, which is null when no panel
    // was found.
    GameAudio::AudioManager::PlayVoice(VoiceName(), m_node, GameAudio::AudioManager::Trigger::OrvaneTimelineClip);
    if (const Handle<LipSync> lipSync = person ? person->GetComponent<LipSync>() : nullptr; lipSync && lipSyncData) {
        lipSync->Play(lipSyncData);
    }
    // The node's first activation wakes its typewriter, which clears the text: so the node comes first, the line after.
    if (m_node) {
        m_node->SetActive(true);
    }
    ShowLine();
    FadeBackground(true);
}

void PlayableBehaviourText::ShowLine() {
    if (!m_text) {
        return;
    }
    std::string line;
    try {
        line = Format(m_dialogueString, Global::PlayerName);
    } catch (const std::exception&) {
        // A line whose braces do not form a valid format string is shown as written instead of
        // letting the exception leave the clip.
        line = m_dialogueString;
    }
    if (m_bPrinterEffect && m_txtWriter) {
        m_txtWriter->SetEnabled(true);
        m_txtWriter->StartEffect(line);
    } else {
        m_text->SetText(line);
    }
    // Reached only when a text label exists: without one the early return above leaves the mouth
    // still too.
    StartMouth();
}

void PlayableBehaviourText::StartMouth() {
    if (timelineRole) {
        timelineRole->StartPlayingMouthAnimationSyncAudio(VoiceName());
        return;
    }
    if (!timelineNpcObj) {
        return;
    }
    for (const Handle<Animator> animator : timelineNpcObj->GetComponentsInChildren<Animator>()) {
        // The first animator with "Head" in its name is used and the search stops. A mouth
        // component already there is reused, and its handle is kept so that pause can stop it.
        if (Text::Contains(animator->Name(), "Head")) {
            const Handle<MouthAnimation> mouth = animator->GetGameObject()->GetOrAddComponent<MouthAnimation>();
            mouth->SetAnimator(animator, false);
            mouth->StartPlayingMouthAnimationSyncAudio(VoiceName());
            _mouthAnimation = mouth;
            return;
        }
    }
}

void PlayableBehaviourText::OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {
    if (m_node) {
        m_node->SetActive(false);
        if (m_text) {
            m_text->SetText("");
        }
    }
    FadeBackground(false);
    if (timelineRole) {
        timelineRole->StopMouthAnimation();
    }
    if (_mouthAnimation) {
        _mouthAnimation->StopMouthAnimation(false);
    }
}

void PlayableBehaviourText::FadeBackground(bool in) const {
    if (!m_bShowTextBlackBg || !Fade || !m_img) {
        return;
    }
    Color colour = m_img->GetColor();
    // The start alpha is forced, so a fade does not depend on where an earlier one stopped: in
    // runs 0 to 1, out runs 1 to 0, both over 0.5 s. Red, green and blue stay as they were.
    colour.a = in ? 0 : 1;
    m_img->SetColor(colour);
    Tweens::Fade(*m_img, in ? 1 : 0, kFadeSeconds);
}

void PlayableAssetText::Describe(ClassBuilder<PlayableAssetText>& type) {
    BRASK_ENUM(CutsceneTextType, Center, Bottom);
    using Self = PlayableAssetText;
    // `timelineRole` is the one field here without `Saved`, since the factory finds it at run
    // time.
    type.Field("dialogueString", &Self::dialogueString, Saved | Scripted)
        .Field("textType", &Self::textType, Saved | Scripted)
        .Field("showTextBlackBg", &Self::showTextBlackBg, Saved | Scripted)
        .Field("Fade", &Self::Fade, Saved | Scripted)
        .Field("printerEffect", &Self::printerEffect, Saved | Scripted)
        .Field("VoiceEvent", &Self::VoiceEvent, Saved | Scripted)
        .Field("playMouthAni", &Self::playMouthAni, Saved | Scripted)
        .Field("lipSync", &Self::lipSync, Saved | Scripted)
        .Field("lipSyncData", &Self::lipSyncData, Saved | Scripted)
        .Field("timelineRole", &Self::timelineRole, Scripted)
        .Field("timelineNpcObj", &Self::timelineNpcObj, Saved | Scripted);
}

void PlayableBehaviourText::Describe(ClassBuilder<PlayableBehaviourText>& type) {
    using Self = PlayableBehaviourText;
    type.Field("m_dialogueString", &Self::m_dialogueString, Scripted)
        .Field("m_textType", &Self::m_textType, Scripted)
        .Field("m_text", &Self::m_text, Scripted)
        .Field("m_img", &Self::m_img, Scripted)
        .Field("m_txtWriter", &Self::m_txtWriter, Scripted)
        .Field("_mouthAnimation", &Self::_mouthAnimation, Scripted)
        .Field("timelineRole", &Self::timelineRole, Scripted);
}
