#include "ui/widgets/lists/ReusableScrollViewItem.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutUtility.h"

using namespace engine;

void ReusableScrollViewItem::Reset(const std::shared_ptr<Content>& content) {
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
    return LayoutUtility::GetMinHeight(Rect());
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
