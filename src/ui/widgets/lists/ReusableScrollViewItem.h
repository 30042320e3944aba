#pragma once

#include <memory>

#include "lua/LuaBehaviour.h"

namespace engine {
class RectTransform;
}

/// An item object of the variable-height scroll view. It shows one entry at a time, and measures it.
class ReusableScrollViewItem : public BraskClient::LuaBehaviour {
    BRASK_CLASS(ReusableScrollViewItem, BraskClient::LuaBehaviour)

public:
    /// One entry of the view: the height it was measured at, and the item that shows it.
    class Content {
    public:
        static constexpr float kNotMeasured = -1;

        virtual ~Content() = default;
        /// It is measured again when next shown.
        void Refresh() { ItemHeight = kNotMeasured; }

        float ItemHeight = kNotMeasured;
        engine::Handle<ReusableScrollViewItem> ItemInContent;
    };

    /// Shows `content` here, and `OnReset` tells the item's owner.
    virtual void Reset(const std::shared_ptr<Content>& content);
    virtual void OnReset(const std::shared_ptr<Content>& content) = 0;
    virtual void AfterCalculateHeight(const std::shared_ptr<Content>& /*content*/) {}

    float GetMinHeight();
    void Clean();
    const std::shared_ptr<Content>& CurrentContent() const { return m_contentInItem; }
    engine::RectTransform& Rect();

protected:
    ReusableScrollViewItem() = default;

private:
    engine::Handle<engine::RectTransform> m_rect;
    std::shared_ptr<Content> m_contentInItem;
};
