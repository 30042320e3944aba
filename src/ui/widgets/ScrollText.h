#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class TextGraphic;
}

/// A marquee: a text that is wider than this object runs from right to left for ever, with a copy behind it.
class ScrollText : public engine::Behaviour {
    BRASK_CLASS(ScrollText, engine::Behaviour)

public:
    /// Measures the text, and starts it from the left edge. Before the first frame it only takes a note.
    void StartScroll();

    engine::Handle<engine::TextGraphic> m_text;
    engine::Handle<engine::TextGraphic> m_text2;
    float m_space = 40;            ///< Between the two.
    float m_frameScrollSpeed = 1;  ///< Units in a sixtieth of a second.

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override { m_scroll = m_width > m_maskWidth; }
    void OnDisable() override { m_scroll = false; }

private:
    void Advance(engine::TextGraphic& text) const;

    bool m_scroll = false;
    float m_width = 0;
    float m_maskWidth = 0;
    bool m_init = false;
    bool m_startScroll = false;
};
