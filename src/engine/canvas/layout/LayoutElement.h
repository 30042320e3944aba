#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/layout/LayoutInterfaces.h"

namespace engine {

/// The base of components that take part in layout. It queues the layout whenever it comes, goes or is changed.
class LayoutBehaviour : public UIBehaviour {
    BRASK_CLASS(LayoutBehaviour, UIBehaviour)

public:
    void OnAnimated() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;

protected:
    void SetDirty();

    template <class T>
    void Change(T& member, const T& value) {
        if (member != value) {
            member = value;
            SetDirty();
        }
    }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
};

/// Overrides the sizes that its object asks of layouts. A negative size leaves that one as it is.
class LayoutElement : public LayoutBehaviour, public ILayoutElement, public ILayoutIgnorer {
    BRASK_CLASS(LayoutElement, LayoutBehaviour)

public:
    bool IgnoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Change(m_ignoreLayout, ignore); }

    float MinWidth() override { return m_minWidth; }
    void SetMinWidth(float width) { Change(m_minWidth, width); }
    float MinHeight() override { return m_minHeight; }
    void SetMinHeight(float height) { Change(m_minHeight, height); }
    float PreferredWidth() override { return m_preferredWidth; }
    void SetPreferredWidth(float width) { Change(m_preferredWidth, width); }
    float PreferredHeight() override { return m_preferredHeight; }
    void SetPreferredHeight(float height) { Change(m_preferredHeight, height); }
    /// Weights by which siblings share the room that is left over.
    float FlexibleWidth() override { return m_flexibleWidth; }
    void SetFlexibleWidth(float weight) { Change(m_flexibleWidth, weight); }
    float FlexibleHeight() override { return m_flexibleHeight; }
    void SetFlexibleHeight(float weight) { Change(m_flexibleHeight, weight); }
    int LayoutPriority() override { return m_layoutPriority; }
    void SetLayoutPriority(int priority) { Change(m_layoutPriority, priority); }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1;
    float m_minHeight = -1;
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_flexibleWidth = -1;
    float m_flexibleHeight = -1;
    int m_layoutPriority = 1;
};

}  // namespace engine
