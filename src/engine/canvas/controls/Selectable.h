#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

/// The tints of a control's target graphic.
struct ColorBlock {
    BRASK_RECORD(ColorBlock)

    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

/// The sprites that stand in for that of a control's target image.
struct SpriteState {
    BRASK_RECORD(SpriteState)

    Handle<Sprite> highlightedSprite;
    Handle<Sprite> pressedSprite;
    Handle<Sprite> disabledSprite;
};

/// The base of all controls. A press selects it, and its target graphic shows whether it is hovered or selected,
/// pressed or disabled. It needs nothing from `Awake`, so a subclass may replace that.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
    BRASK_CLASS(Selectable, UIBehaviour)

public:
    enum class Transition { None, ColorTint, SpriteSwap };

    /// Its own flag.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Its own flag, and those of the canvas groups above it.
    virtual bool IsInteractable() const;

    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    ColorBlock Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    SpriteState GetSpriteState() const { return m_spriteState; }
    void SetSpriteState(const SpriteState& sprites);
    /// The graphic on its own object, unless it was given another.
    Handle<Graphic> TargetGraphic() const;
    void SetTargetGraphic(Handle<Graphic> graphic);
    Handle<Image> GetImage() const;

    /// Makes it the event system's selected object.
    void Select();
    /// The nearest control that lies that way, in its own space.
    Handle<Selectable> FindSelectable(Vector2 direction) const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnMove(AxisEventData& event) override;
    void OnCanvasGroupChanged() override { ShowState(); }

protected:
    /// Active and interactable.
    bool IsUsable() const { return IsActive() && IsInteractable(); }
    bool Accepts(const PointerEventData& event) const { return event.IsPrimary() && IsUsable(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { ShowState(); }

private:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    State CurrentState() const;
    void SetFlag(bool& flag, bool value);
    void ShowState(bool atOnce = false);
    void ClearLook();

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_spriteState;
    Handle<Graphic> m_targetGraphic;

    bool m_isHovered = false;
    bool m_isPressed = false;
    bool m_isSelected = false;
};

}  // namespace engine
