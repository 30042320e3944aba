/*
 * Scrolls a text and its copy leftwards in a loop. `Start` measures the visible width, on which
 * `StartScroll` depends to decide whether the text is too wide; a request made earlier is
 * remembered and carried out there. `Update` then moves both texts by the same step.
 */
#include "ui/widgets/ScrollText.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"

using namespace engine;

namespace {

constexpr float kFramesPerSecond = 60;

void PlaceAt(TextGraphic& text, float x) {
    text.GetRectTransform()->SetAnchoredPosition({x, 0});
}

}  // namespace

void ScrollText::StartScroll() {
    m_startScroll = true;
    if (!m_init || !m_text || !m_text2) {
        return;
    }
    PlaceAt(*m_text, 0);
    // The copy is emptied first, so that a text that fits stands alone.
    m_text2->SetText("");
    m_width = 0;
    if (m_text->GetText().empty()) {
        return;
    }
    m_width = m_text->PreferredWidth();
    m_scroll = m_width > m_maskWidth;
    if (m_scroll) {
        m_text2->SetText(m_text->GetText());
        PlaceAt(*m_text2, m_width + m_space);
    }
}

void ScrollText::Start() {
    m_init = true;
    m_maskWidth = GetComponent<RectTransform>()->SizeDelta().x;
    if (!m_text || !m_text2) {
        return;
    }
    PlaceAt(*m_text, 0);
    PlaceAt(*m_text2, m_maskWidth + m_space);
    if (m_startScroll) {
        StartScroll();
    }
}

void ScrollText::Update() {
    if (m_scroll && m_text && m_text2) {
        Advance(*m_text);
        Advance(*m_text2);
    }
}

void ScrollText::Advance(TextGraphic& text) const {
    RectTransform& rect = *text.GetRectTransform();
    const float period = m_width + m_space;
    const float x = rect.AnchoredPosition().x - m_frameScrollSpeed * Time::DeltaTime() * kFramesPerSecond;
    // A text 300 wide with a space of 40 has a period of 340. On reaching -340 it jumps to 340,
    // just as the other one arrives at about 0, so the two keep following each other.
    rect.SetAnchoredPosition({x > -period ? x : period, rect.AnchoredPosition().y});
}

void ScrollText::Describe(ClassBuilder<ScrollText>& type) {
    type.Requires<RectTransform>()
        .Field("m_text", &ScrollText::m_text, Saved | Scripted)
        .Field("m_text2", &ScrollText::m_text2, Saved | Scripted)
        .Field("m_space", &ScrollText::m_space, Saved | Scripted)
        .Field("m_frameScrollSpeed", &ScrollText::m_frameScrollSpeed, Saved | Scripted)
        .Method("StartScroll", &ScrollText::StartScroll, Scripted);
}
