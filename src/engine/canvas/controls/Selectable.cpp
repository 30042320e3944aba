/*
 * Turns pointer, selection and navigation events into one of four states and shows that state on a
 * target graphic. Handlers and setters change a flag through `SetFlag`, which calls `ShowState`
 * when the flag really changed; `ShowState` asks `CurrentState` for the state and applies it as a
 * tint or a sprite. `ClearLook` takes that look off again, and has to run while the old transition
 * and target are still stored. Navigation is separate: `OnMove` looks for a neighbour with
 * `FindSelectable` and selects it, and the event system then holds the selection.
 */
#include "engine/canvas/controls/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/sprites/Sprite.h"

namespace engine {
namespace {

/// In navigation, a step to the side counts as this many steps ahead.
constexpr float kSidewaysCost = 2;

// Measures from the middle of the rectangle rather than from the transform's origin, so an
// off-centre pivot does not skew navigation.
Vector3 WorldCentre(const Selectable& control) {
    const RectTransform& rect = *control.GetRectTransform();
    return rect.TransformPoint(Vector3(rect.GetRect().Center()));
}

// A direction without a case gives zero. `FindSelectable` then finds nothing ahead, and the
// selection stays where it is.
Vector2 VectorOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return Vector2::Left();
        case MoveDirection::Up:
            return Vector2::Up();
        case MoveDirection::Right:
            return Vector2::Right();
        case MoveDirection::Down:
            return Vector2::Down();
        default:
            return Vector2::Zero();
    }
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    SetFlag(m_interactable, interactable);
}

// `CurrentState` and `IsUsable` both go through this virtual method, so an override changes the
// look as well as which events are accepted.
bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::EffectOn(*GetTransform()).interactable;
}

// The old look is cleared before the assignment, because `ClearLook` goes by the stored
// transition. Otherwise a change from `ColorTint` to `SpriteSwap` would leave the last tint on the
// graphic. An inactive control is skipped here, since `OnDisable` has cleared it.
void Selectable::SetTransition(Transition transition) {
    if (IsActive()) {
        ClearLook();
    }
    m_transition = transition;
    ShowState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    ShowState();
}

void Selectable::SetSpriteState(const SpriteState& sprites) {
    m_spriteState = sprites;
    ShowState();
}

Handle<Graphic> Selectable::TargetGraphic() const {
    return m_targetGraphic ? m_targetGraphic : GetComponent<Graphic>();
}

// Clears the old graphic while it is still the target, then shows the state on the new one without
// a fade. A null handle brings back the graphic on the control's own object.
void Selectable::SetTargetGraphic(Handle<Graphic> graphic) {
    if (IsActive()) {
        ClearLook();
    }
    m_targetGraphic = graphic;
    ShowState(true);
}

Handle<Image> Selectable::GetImage() const {
    return TargetGraphic().As<Image>();
}

void Selectable::Select() {
    if (const Handle<EventSystem> system = EventSystem::Current()) {
        system->SetSelectedGameObject(GetGameObject());
    }
}

// Scans the controls found and keeps the one with the lowest cost, or returns null if none
// qualifies. Looking right, a control at (100, 0) costs 100, while one at (50, 30) costs 50 + 2 *
// 30 = 110, so the farther but straighter one wins.
Handle<Selectable> Selectable::FindSelectable(Vector2 direction) const {
    Handle<Selectable> nearest;
    float lowestCost = Mathf::kInfinity;
    for (const Handle<Selectable> other : FindObjectsOfType<Selectable>()) {
        // The offset is turned into this control's own axes, so on a rotated control "right"
        // follows the rotation.
        const Vector2 way = GetTransform()->InverseTransformDirection(WorldCentre(*other) - WorldCentre(*this)).XY();
        const float ahead = Vector2::Dot(way, direction);
        const float cost = ahead + kSidewaysCost * Mathf::Abs(Vector2::Cross(way, direction));
        // `ahead > 0` rules out what lies behind or exactly beside, and also this control itself,
        // whose offset is zero. On equal cost the one found first stays.
        if (ahead > 0 && cost < lowestCost && other->IsUsable()) {
            nearest = other;
            lowestCost = cost;
        }
    }
    return nearest;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (Accepts(event)) {
        Select();
        SetFlag(m_isPressed, true);
    }
}

// Asks only for the primary pointer, not whether the control is usable. A control that is disabled
// in the middle of a press must still drop its pressed flag, or it would look pressed once enabled
// again.
void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.IsPrimary()) {
        SetFlag(m_isPressed, false);
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    SetFlag(m_isHovered, true);
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    SetFlag(m_isHovered, false);
}

void Selectable::OnSelect(BaseEventData& /*event*/) {
    SetFlag(m_isSelected, true);
}

void Selectable::OnDeselect(BaseEventData& /*event*/) {
    SetFlag(m_isSelected, false);
}

void Selectable::OnMove(AxisEventData& event) {
    if (const Handle<Selectable> next = FindSelectable(VectorOf(event.moveDir))) {
        next->Select();
    }
}

// Hover and press start afresh, but selection is read back from the event system, which may
// already hold this object. The look is set at once, so a control doesn't fade in from its cleared
// look.
void Selectable::OnEnable() {
    const Handle<EventSystem> system = EventSystem::Current();
    m_isSelected = system && system->CurrentSelectedGameObject() == GetGameObject();
    m_isHovered = m_isPressed = false;
    ShowState(true);
}

void Selectable::OnDisable() {
    ClearLook();
}

// The order of the checks is the priority: disabled hides a press, and a press hides hover and
// selection. The flags beneath are kept, so when a press ends over the control it goes back to
// highlighted.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (m_isPressed) {
        return State::Pressed;
    }
    return m_isHovered || m_isSelected ? State::Highlighted : State::Normal;
}

void Selectable::SetFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value) {
        ShowState();
    }
}

// Does nothing while the control is inactive or has no target, so setters may call it at any time.
// `OnEnable` shows the state later.
void Selectable::ShowState(bool atOnce) {
    Graphic* target = IsActive() ? TargetGraphic() : nullptr;
    if (!target) {
        return;
    }
    const auto state = static_cast<size_t>(CurrentState());
    if (m_transition == Transition::ColorTint) {
        // Indexed by `State`, so the order here and in the sprites below must match that enum:
        // normal, highlighted, pressed, disabled.
        const std::array tints = {m_colors.normalColor, m_colors.highlightedColor, m_colors.pressedColor,
                                  m_colors.disabledColor};
        target->CrossFadeColor(tints[state] * m_colors.colorMultiplier, atOnce ? 0 : m_colors.fadeDuration, true, true);
    } else if (m_transition == Transition::SpriteSwap && target->Is<Image>()) {
        // The normal state has an empty handle, which removes the override instead of setting a
        // sprite.
        const std::array sprites = {Handle<Sprite>(), m_spriteState.highlightedSprite, m_spriteState.pressedSprite,
                                    m_spriteState.disabledSprite};
        GetImage()->SetOverrideSprite(sprites[state]);
    }
}

// White is the neutral tint and a null override is no override, so the graphic is left with its
// own colour or sprite.
void Selectable::ClearLook() {
    if (m_transition == Transition::ColorTint && TargetGraphic()) {
        TargetGraphic()->CrossFadeColor(Color::White(), 0, true, true);
    } else if (m_transition == Transition::SpriteSwap && GetImage()) {
        GetImage()->SetOverrideSprite(nullptr);
    }
}

void ColorBlock::Describe(ClassBuilder<ColorBlock>& type) {
    type.Constructor<>()
        .Field("normalColor", &ColorBlock::normalColor, Saved | Scripted)
        .Field("highlightedColor", &ColorBlock::highlightedColor, Saved | Scripted)
        .Field("pressedColor", &ColorBlock::pressedColor, Saved | Scripted)
        .Field("disabledColor", &ColorBlock::disabledColor, Saved | Scripted)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier, Saved | Scripted)
        .Field("fadeDuration", &ColorBlock::fadeDuration, Saved | Scripted);
}

void SpriteState::Describe(ClassBuilder<SpriteState>& type) {
    type.Constructor<>()
        .Field("highlightedSprite", &SpriteState::highlightedSprite, Saved | Scripted)
        .Field("pressedSprite", &SpriteState::pressedSprite, Saved | Scripted)
        .Field("disabledSprite", &SpriteState::disabledSprite, Saved | Scripted);
}

void Selectable::Describe(ClassBuilder<Selectable>& type) {
    BRASK_ENUM(Transition, None, ColorTint, SpriteSwap);
    using Self = Selectable;
    // Reading `targetGraphic` goes through the getter, so a control that was given none reports
    // the graphic on its own object.
    type.Requires<RectTransform>()
        .Property("interactable", &Self::Interactable, &Self::SetInteractable, Saved | Scripted)
        .Property("transition", &Self::GetTransition, &Self::SetTransition, Saved | Scripted)
        .Property("colors", &Self::Colors, &Self::SetColors, Saved | Scripted)
        .Property("spriteState", &Self::GetSpriteState, &Self::SetSpriteState, Saved | Scripted)
        .Property("targetGraphic", &Self::TargetGraphic, &Self::SetTargetGraphic, Saved | Scripted)
        .Property("image", &Self::GetImage, Scripted)
        .Method("IsInteractable", &Self::IsInteractable, Scripted)
        .Method("Select", &Self::Select, Scripted)
        .Method("OnPointerDown", &Self::OnPointerDown, Scripted)
        .Method("OnPointerUp", &Self::OnPointerUp, Scripted)
        .Method("OnPointerEnter", &Self::OnPointerEnter, Scripted)
        .Method("OnPointerExit", &Self::OnPointerExit, Scripted);
}

}  // namespace engine
