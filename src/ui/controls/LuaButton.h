#pragma once

#include <optional>
#include <string>

#include "engine/canvas/controls/Button.h"
#include "ui/controls/ClickReporter.h"
#include "ui/text/ColorManager.h"

namespace engine {
class TextGraphic;
}

namespace BraskEngine {

/// The button of the script screens. It calls each of its script functions with its object and `m_LuaTable`, and
/// shrinks while it is held. It may have a cooldown, wait for a double click, repeat while held, work as hold-to-talk,
/// or pass its events on to what lies behind. All its times are real seconds.
class LuaButton : public engine::Button, public engine::IBeginDragHandler {
    BRASK_CLASS(LuaButton, engine::Button)

public:
    using VoidDelegate = engine::Action<>;

    static constexpr engine::Vector3 tweenScale{0.9f, 0.9f, 1};

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;

    /// The `Selected` property: it swaps the normal and the pressed pictures, and recolours the labels with them.
    bool IsSelected() const { return _selected; }
    void SetIsSelected(bool selected);

    /// Nothing until a text is set.
    const std::optional<std::string>& GetText() const { return _text; }
    /// Writes all labels below the button; nothing leaves them empty.
    void SetText(const std::optional<std::string>& text);
    const engine::LuaTable& GetLuaTable() const { return _luaTable; }
    void SetLuaTable(const engine::LuaTable& table);

    bool OpenDoubleClick() const { return m_openDoubleClick; }
    void SetOpenDoubleClick(bool open);
    bool OpenLongClick() const { return m_openLongClick; }
    void SetOpenLongClick(bool open);
    void SetLongPressMethod(float pressTimeDelta, bool isConstantSpeed);
    void SetCD(float cd) { m_CD = cd; }

    /// Only calls the click function.
    void SetSelected() { CallIfInteractable(m_OnClickFunc); }
    /// Only hides the target graphic's object.
    void SetUnSelected();
    /// Ends a press, and goes to scale 1, whatever the button's own is.
    void OnResetState();
    /// Lets go of all script references and callbacks.
    void ClearClick();
    /// Scripts still call these.
    void SetSelectedGraphic() {}
    void SetTweenScaleEnable(bool /*enable*/) {}

    engine::LuaFunction m_OnClickFunc;
    engine::LuaFunction m_OffClickFunc;  ///< Held for the scripts.
    engine::LuaFunction m_OnClickUpFunc;
    engine::LuaFunction m_OnClickDownFunc;
    engine::LuaFunction m_OnDoubleClickFunc;
    engine::LuaFunction m_OnDisableFunc;
    VoidDelegate AudioDelegate;
    /// A second click callback. The plain button's event is `Button::onClick`.
    engine::Action<engine::Handle<engine::GameObject>> onClick;

    bool IsPassEvent = false;
    int GuidePassEventIndex = 0;  ///< Above 0, a press and what follows it go to the object that many hits behind.
    bool OpenClickCD = false;
    float m_CD = 0.5f;
    float m_doubleTime = 0.2f;
    bool isVoiceBtn = false;
    bool isGroup = false;  ///< Held for the scripts.

    bool scaleflag = true;
    engine::Vector3 m_tweenScale = tweenScale;  ///< Held for the scripts.
    float m_tweenTime = 0.05f;
    engine::Handle<engine::Transform> m_scaleTargetTrans;  ///< Shrinks with the button.

    engine::Handle<engine::Image> normal_image;
    engine::Handle<engine::Image> normal_icon;
    engine::Handle<engine::Image> press_image;
    engine::Handle<engine::Image> press_icon;
    bool NeedResetColor = true;  ///< It wakes without tints.
    TextColor m_textSelectColor = TextColor::不设置;
    float m_textSelectAlpha = 1;
    TextColor m_textNormalColor = TextColor::不设置;
    float m_textNormalAlpha = 1;

protected:
    virtual void ShowSelected(bool selected);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void Call(const engine::LuaFunction& function) const;
    void CallIfInteractable(const engine::LuaFunction& function) const;
    void CallClickCallbacks() const;
    void OnClickDownFunc();
    float SinceLastClick() const;

    bool IgnoresVoiceClick();
    void DoubleModeClick(engine::PointerEventData& event);
    void LongModeClick(engine::PointerEventData& event);
    void PlainClick(engine::PointerEventData& event);

    template <class Method>
    void PassOn(Method method, engine::PointerEventData& event);
    template <class Method>
    void PassToGuide(Method method, engine::PointerEventData& event, bool isPress = false);

    void SwitchUpdateState();
    engine::Routine DoUpdate();
    void DeliverSingleClick();
    void StepLongPress();

    void ScaleBy(const engine::Vector3& factor);
    void WriteLabels();
    void CheckTextColor(bool selected);

    engine::LuaTable _luaTable;
    ClickReporter m_reporter;

    engine::Vector3 m_oriScale;
    engine::Vector3 m_TargetOriScale;
    std::optional<std::string> _text;
    std::vector<engine::Handle<engine::TextGraphic>> _textUIArray;
    bool _selected = false;
    engine::Color m_caculateNormalColor;
    engine::Color m_caculateSelColor;

    engine::Handle<engine::GraphicRaycaster> m_raycaster;
    std::shared_ptr<engine::PointerEventData> myEventData;  ///< Of the last plain click.
    float m_timeLastClicked = 0;
    bool m_isPointerDown = false;
    bool m_isPointerEnter = false;

    bool m_openDoubleClick = false;
    bool m_bConsiderDouble = false;  ///< A click waits for a second one.

    bool m_openLongClick = false;
    float m_fLongPressTimeDelta = 0.1f;
    bool m_bConstantSpeed = false;
    float longPressCount = 0;  ///< Its floor is the number of clicks in a step.

    bool m_isDraging = false;
    float m_voicePressTime = 0;

    engine::Handle<engine::GameObject> clickObj;  ///< Took the last press that was passed to the guide.
    int clickEventIndex = 0;                      ///< The events passed since then.
};

}  // namespace BraskEngine
