/*
 * Keeps the link between an item object and the entry it shows, in both directions. Reset moves
 * the link to another entry and Clean drops it.
 */
#include "ui/widgets/lists/ReusableScrollViewItem.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutElement.h"

using namespace engine;

void ReusableScrollViewItem::Reset(const std::shared_ptr<Content>& content) {
    // The old entry's back link is cleared only while it still points here. Once another item has
    // taken that entry over, clearing it would cut the newer link.
    if (m_contentInItem && m_contentInItem->ItemInContent == this) {
        m_contentInItem->ItemInContent = nullptr;
    }
    m_contentInItem = content;
    if (content) {
        content->ItemInContent = this;
    }
    OnReset(content);
}

float ReusableScrollViewItem::GetMinHeight() {
    // The element itself: the template that is asked is often inactive, and then takes no part in layout.
    const Handle<LayoutElement> element = GetComponent<LayoutElement>();
    return element ? std::max(element->MinHeight(), 0.0f) : 0;
}

void ReusableScrollViewItem::Clean() {
    if (m_contentInItem && m_contentInItem->ItemInContent == this) {
        m_contentInItem->ItemInContent = nullptr;
    }
    m_contentInItem = nullptr;
}

RectTransform& ReusableScrollViewItem::Rect() {
    if (!m_rect) {
        m_rect = GetComponent<RectTransform>();
    }
    return *m_rect;
}

void ReusableScrollViewItem::Describe(ClassBuilder<ReusableScrollViewItem>& /*type*/) {}
