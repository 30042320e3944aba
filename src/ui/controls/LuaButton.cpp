/*
 * Keeps a script button's pictures, labels, scale and script references in step with its state.
 * Awake gathers the labels and works out the two text colours, Start records the resting scales,
 * and the later text, colour and scale changes work from those stored values. SetIsSelected goes
 * through the virtual ShowSelected, so a subclass can swap something else. OnEnable and OnDisable
 * both call SwitchUpdateState, which runs the per-frame routine only while the button is enabled
 * and a double-click or long-click mode is on.
 */
#include "ui/controls/LuaButton.h"

#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/tween/Tweens.h"
#include "ui/controls/MakeDelegate.h"

namespace BraskEngine {

using namespace engine;

namespace {

// An unassigned picture is skipped, so a button may have any mix of the four.
void Show(Handle<Image> image, bool isShown) {
    if (image) {
        image->GetGameObject()->SetActive(isShown);
    }
}

}  // namespace

// The new state is stored before it is compared with the old one, so setting the same state twice
// touches no picture and no colour.
void LuaButton::SetIsSelected(bool selected) {
    if (std::exchange(_selected, selected) != selected) {
        ShowSelected(selected);
    }
}

// Before Awake there are no labels yet, so the text is only stored and Awake writes it. No text
// and an empty text count as different, though both leave the labels blank.
void LuaButton::SetText(const std::optional<std::string>& text) {
    if (std::exchange(_text, text) != text) {
        WriteLabels();
    }
}

// A change of the table must come through here, or `m_reporter` would keep the former owner.
void LuaButton::SetLuaTable(const LuaTable& table) {
    _luaTable = table;
    m_reporter.SetOwner(table);
}

// `_selected` stays as it is, so the next SetIsSelected still compares with the state from before.
void LuaButton::SetUnSelected() {
    if (const Handle<Graphic> graphic = TargetGraphic()) {
        graphic->GetGameObject()->SetActive(false);
    }
}

// Clearing the flag also stops the long-press steps, which run only while it is set.
void LuaButton::OnResetState() {
    m_isPointerDown = false;
    if (scaleflag) {
        Tweens::Scale(*GetTransform(), Vector3::One(), m_tweenTime);
    }
}

// The empty table goes through the setter so that the reporter's owner is replaced too. `onClick`
// is this class's own action; listeners of `Button::onClick` stay.
void LuaButton::ClearClick() {
    SetLuaTable({});
    m_OnClickFunc = m_OffClickFunc = m_OnClickUpFunc = m_OnClickDownFunc = m_OnDoubleClickFunc = m_OnDisableFunc = {};
    AudioDelegate = {};
    onClick = {};
}

void LuaButton::ShowSelected(bool selected) {
    // Without a pressed picture or icon there is nothing to swap, and the labels keep their colour
    // too.
    if (!press_image && !press_icon) {
        return;
    }
    CheckTextColor(selected);
    // Hiding comes before showing, so a picture that serves as both the normal and the pressed one
    // ends up visible.
    Show(selected ? normal_image : press_image, false);
    Show(selected ? normal_icon : press_icon, false);
    Show(selected ? press_image : normal_image, true);
    Show(selected ? press_icon : normal_icon, true);
}

void LuaButton::Awake() {
    _textUIArray = GetComponentsInChildren<TextGraphic>(true);
    if (_text) {
        WriteLabels();
    }
    if (!_textUIArray.empty()) {
        // With no normal colour chosen, the first label's own colour is the one that deselecting
        // gives back to all the labels.
        if (m_textNormalColor == TextColor::不设置) {
            m_caculateNormalColor = _textUIArray[0]->GetColor();
        }
        ColorManager::TryApply(m_textNormalColor, m_textNormalAlpha, m_caculateNormalColor);
        ColorManager::TryApply(m_textSelectColor, m_textSelectAlpha, m_caculateSelColor);
    }
    Show(press_image, false);
    Show(press_icon, false);
    if (NeedResetColor) {
        constexpr Color kWhite = Color::White();
        SetColors({kWhite, kWhite, kWhite, kWhite, 1, 0});
    }
}

void LuaButton::OnEnable() {
    Button::OnEnable();
    // OnTransformParentChanged looks the raycaster up anew, so a search is needed here only when
    // none is held.
    if (!m_raycaster) {
        m_raycaster = GetComponentInParent<GraphicRaycaster>();
    }
    // OnDisable has stopped the routine, so an enabled button needs it started again.
    SwitchUpdateState();
}

void LuaButton::Start() {
    // Zero means that there was no click yet; PlainClick then skips the cooldown, which so cannot
    // swallow the first click.
    m_timeLastClicked = 0;
    // ScaleBy starts from these scales. One given to the transform later is lost at the next
    // press, unless `m_oriScale` is changed with it.
    m_oriScale = GetTransform()->LocalScale();
    if (m_scaleTargetTrans) {
        m_TargetOriScale = m_scaleTargetTrans->LocalScale();
    }
}

void LuaButton::OnDisable() {
    Button::OnDisable();
    SwitchUpdateState();
    // This goes through Call and not CallIfInteractable, so a button that is not interactable
    // reports its disabling too.
    Call(m_OnDisableFunc);
}

void LuaButton::OnDestroy() {
    Button::OnDestroy();
    ClearClick();
}

void LuaButton::OnTransformParentChanged() {
    Button::OnTransformParentChanged();
    m_raycaster = GetComponentInParent<GraphicRaycaster>();
}

// The target is worked out from the resting scale, not the present one, so quick presses do not
// add up. With a resting scale of (2, 2, 1), the factor (0.9, 0.9, 1) gives (1.8, 1.8, 1), and
// `Vector3::One()` leads back to (2, 2, 1).
void LuaButton::ScaleBy(const Vector3& factor) {
    if (!scaleflag) {
        return;
    }
    Tweens::Scale(*GetTransform(), Vector3::Scale(m_oriScale, factor), m_tweenTime);
    if (m_scaleTargetTrans) {
        Tweens::Scale(*m_scaleTargetTrans, Vector3::Scale(m_TargetOriScale, factor), m_tweenTime);
    }
}

void LuaButton::WriteLabels() {
    for (const Handle<TextGraphic> label : _textUIArray) {
        // A label may have been destroyed since Awake gathered it.
        if (label) {
            label->SetText(_text.value_or(""));
        }
    }
}

// While no select colour is chosen, nothing is recoloured in either direction, so the labels keep
// the colours they have.
void LuaButton::CheckTextColor(bool selected) {
    for (const Handle<TextGraphic> label : _textUIArray) {
        if (label && m_textSelectColor != TextColor::不设置) {
            label->SetColor(selected ? m_caculateSelColor : m_caculateNormalColor);
        }
    }
}

void LuaButton::Describe(ClassBuilder<LuaButton>& type) {
    using Self = LuaButton;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // Scripts and saved data reach the members by these strings, so renaming one breaks them. The
    // two click modes are listed twice: scripts go through the setters, which restart the routine,
    // while saved values go straight to the fields and take effect in OnEnable. `OnClickDownFunc`
    // is here because the delayed press of a voice button finds it by name.
    type.Property("m_LuaTable", &Self::GetLuaTable, &Self::SetLuaTable, Scripted)
        .Field("m_OnClickFunc", &Self::m_OnClickFunc, Scripted)
        .Field("m_OffClickFunc", &Self::m_OffClickFunc, Scripted)
        .Field("m_OnClickUpFunc", &Self::m_OnClickUpFunc, Scripted)
        .Field("m_OnClickDownFunc", &Self::m_OnClickDownFunc, Scripted)
        .Field("m_OnDoubleClickFunc", &Self::m_OnDoubleClickFunc, Scripted)
        .Field("m_OnDisableFunc", &Self::m_OnDisableFunc, Scripted)
        .Field("IsPassEvent", &Self::IsPassEvent, kOpen)
        .Field("GuidePassEventIndex", &Self::GuidePassEventIndex, kOpen)
        .Field("m_CD", &Self::m_CD, kOpen)
        .Field("m_tweenScale", &Self::m_tweenScale, kOpen)
        .Field("m_tweenTime", &Self::m_tweenTime, kOpen)
        .Field("scaleflag", &Self::scaleflag, kOpen)
        .Field("m_oriScale", &Self::m_oriScale, kOpen)
        .Field("m_scaleTargetTrans", &Self::m_scaleTargetTrans, kOpen)
        .Field("m_TargetOriScale", &Self::m_TargetOriScale, kOpen)
        .Field("normal_image", &Self::normal_image, kOpen)
        .Field("normal_icon", &Self::normal_icon, kOpen)
        .Field("press_image", &Self::press_image, kOpen)
        .Field("press_icon", &Self::press_icon, kOpen)
        .Field("AudioDelegate", &Self::AudioDelegate, Scripted)
        .Field("onClick", &Self::onClick, Scripted)
        .Field("myEventData", &Self::myEventData, Scripted)
        .Field("m_timeLastClicked", &Self::m_timeLastClicked, Scripted)
        .Field("isGroup", &Self::isGroup, kOpen)
        .Property("openDoubleClick", &Self::OpenDoubleClick, &Self::SetOpenDoubleClick, Scripted)
        .Field("m_openDoubleClick", &Self::m_openDoubleClick, Saved)
        .Field("m_doubleTime", &Self::m_doubleTime, kOpen)
        .Property("openLongClick", &Self::OpenLongClick, &Self::SetOpenLongClick, Scripted)
        .Field("m_openLongClick", &Self::m_openLongClick, Saved)
        .Field("m_isPointerDown", &Self::m_isPointerDown, Scripted)
        .Field("m_isPointerEnter", &Self::m_isPointerEnter, Scripted)
        .Field("longPressCount", &Self::longPressCount, Scripted)
        .Field("OpenClickCD", &Self::OpenClickCD, kOpen)
        .Field("NeedResetColor", &Self::NeedResetColor, Saved)
        .Property("Text", &Self::GetText, &Self::SetText, Scripted)
        .Property("Selected", &Self::IsSelected, &Self::SetIsSelected, Scripted)
        .Field("isVoiceBtn", &Self::isVoiceBtn, Saved)
        .Field("m_textSelectColor", &Self::m_textSelectColor, Saved)
        .Field("m_textSelectAlpha", &Self::m_textSelectAlpha, Saved)
        .Field("m_textNormalColor", &Self::m_textNormalColor, Saved)
        .Field("m_textNormalAlpha", &Self::m_textNormalAlpha, Saved)
        .Method("VoidDelegate", &MakeDelegate<VoidDelegate>, Scripted)
        .Method("OnPointerDown", &Self::OnPointerDown, Scripted)
        .Method("OnPointerEnter", &Self::OnPointerEnter, Scripted)
        .Method("OnResetState", &Self::OnResetState, Scripted)
        .Method("SetCD", &Self::SetCD, Scripted)
        .Method("ClearClick", &Self::ClearClick, Scripted)
        .Method("SetLongPressMethod", &Self::SetLongPressMethod, Scripted)
        .Method("SetSelected", &Self::SetSelected, Scripted)
        .Method("SetUnSelected", &Self::SetUnSelected, Scripted)
        .Method("SetSelectedGraphic", &Self::SetSelectedGraphic, Scripted)
        .Method("SetTweenScaleEnable", &Self::SetTweenScaleEnable, Scripted)
        .Method("OnClickDownFunc", &Self::OnClickDownFunc, ByName);
}

}  // namespace BraskEngine
