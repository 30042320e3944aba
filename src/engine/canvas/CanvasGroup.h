#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/math/Mathf.h"

namespace engine {

/// Fades everything on and below its object, and can make it inert or let the pointer through. Groups multiply.
/// A disabled group has no effect.
class CanvasGroup : public UIBehaviour {
    BRASK_CLASS(CanvasGroup, UIBehaviour)

public:
    /// What the groups on and above an object come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Transform& transform);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { ChangeFlag(m_interactable, interactable); }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { ChangeFlag(m_blocksRaycasts, blocks); }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { ChangeFlag(m_ignoreParentGroups, ignore); }

protected:
    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }

private:
    void ChangeFlag(bool& flag, bool value);
    void NotifyChanged();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
