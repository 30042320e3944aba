/*
 * Declares the asset that stores the texts with their timing, and the behaviour that works on its
 * own copy of them during playback.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/timeline/TimelineAsset.h"

class MultipleTextFadeIn;

// One text and its place; the list order is the order in which the texts are handed to the effect.
struct TextInfo {
    BRASK_RECORD(TextInfo)

    engine::Vector2 m_pos;  ///< Anchored position.
    std::string m_text;
};

/// Fades several texts in one after another on the panel's "MultipleTextNode" while the clip plays.
class PlayableAssetMultipleText : public engine::PlayableAsset {
    BRASK_CLASS(PlayableAssetMultipleText, engine::PlayableAsset)

public:
    float m_interval = 0.2f;
    float m_fadeInTime = 0.2f;
    std::vector<TextInfo> m_TextList;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

class PlayableBehaviourMultipleText : public engine::PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviourMultipleText, engine::PlayableBehaviour)

public:
    // CreatePlayable overwrites these defaults with the asset's values.
    float m_interval = 0.2f;
    float m_fadeInTime = 0.2f;
    std::vector<TextInfo> m_TextList;
    // Null until OnBehaviourPlay finds the component; OnBehaviourPause does nothing while it is
    // null.
    engine::Handle<MultipleTextFadeIn> m_multipleTextFadeIn;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
};
