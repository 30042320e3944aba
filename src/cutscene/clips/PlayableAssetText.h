/*
 * Declares the subtitle clip as a pair: an asset with the settings and a behaviour that shows the
 * line. The text and flags are copied across when the playable is created, so a later change to
 * them on the asset does not reach a behaviour already made. The behaviour's panel handles start
 * empty and are filled on play.
 */
#pragma once

#include <string>

#include "audio/OrvaneRefs.h"
#include "cutscene/lipsync/LipSync.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

class MouthAnimation;
class TimelineRole;
class TypewriterEffect;

// Starts at 1, so a zero value matches neither panel and leaves the clip without a node.
enum class CutsceneTextType { Center = 1, Bottom = 2 };

/// Shows a subtitle line on the cut-scene panel while the clip plays, with its voice and the speaker's mouth.
class PlayableAssetText : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetText, engine::PlayableAsset)

public:
    std::string dialogueString;  ///< "{0}" stands for the player's name.
    CutsceneTextType textType = CutsceneTextType::Center;
    bool showTextBlackBg = false;
    // Has an effect only together with `showTextBlackBg`; without that the background image is
    // switched off.
    bool Fade = true;
    bool printerEffect = true;
    /// Only its name is read.
    std::shared_ptr<Orvane::Refs::AudioEvent> VoiceEvent = std::make_shared<Orvane::Refs::AudioEvent>();
    // Allows the factory's search for the player's role; it is not copied to the behaviour.
    bool playMouthAni = true;
    engine::ExposedReference lipSync;
    engine::Handle<LipSyncData> lipSyncData;
    engine::Handle<TimelineRole> timelineRole;  ///< Found by the factory for the player's lines.
    engine::ExposedReference timelineNpcObj;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourText : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourText, engine::PlayableBehaviour)

public:
    std::string m_dialogueString;
    CutsceneTextType m_textType = CutsceneTextType::Center;
    bool m_bPrinterEffect = true;
    bool m_bShowTextBlackBg = false;
    bool Fade = true;
    std::shared_ptr<Orvane::Refs::AudioEvent> VoiceEvent;
    engine::Handle<LipSyncData> lipSyncData;
    engine::Handle<TimelineRole> timelineRole;
    engine::Handle<engine::GameObject> person;
    engine::Handle<engine::GameObject> timelineNpcObj;
    engine::Handle<engine::GameObject> m_node;
    engine::Handle<engine::TextGraphic> m_text;
    engine::Handle<engine::Image> m_img;
    engine::Handle<TypewriterEffect> m_txtWriter;
    engine::Handle<MouthAnimation> _mouthAnimation;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;

private:
    void FindNode();
    void ShowLine();
    void StartMouth();
    void FadeBackground(bool in) const;
    // Empty when no event is set, so callers need no null test of their own.
    std::string VoiceName() const { return VoiceEvent ? VoiceEvent->Name() : std::string(); }
};
