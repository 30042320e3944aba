/*
 * Turns pointer events into the button's script calls. A press shrinks the button and calls the
 * down function, at once or, for a voice button, after a hold; a click goes to one of three
 * handlers, chosen by mode. The double and long modes rely on DoUpdate, which delivers a delayed
 * single click or repeats the click during a hold. The cooldown, the double-click gap and the
 * repeat interval share `m_timeLastClicked`. PassOn and PassToGuide hand events to objects behind
 * the button.
 */
#include "core/Debugger.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "net/NetSwitches.h"
#include "ui/controls/LuaButton.h"
#include "ui/effects/ScreenTapEffect.h"
#include "ui/input/EventPassing.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr float kVoiceHoldSeconds = 0.5f;
// Must equal the name under which Describe lists the method, since Invoke and CancelInvoke are
// given only this string.
constexpr std::string_view kPressHandler = "OnClickDownFunc";
/// The guide's object is forgotten once it has been sent more events than this after a press.
constexpr int kGuideEventsPerPress = 3;
constexpr float kLongPressGain = 0.5f;

void Trace(std::string_view line) {
    if (BraskClient::Net::NetSwitches::TestDebugLog) {
        Debugger::Log(line);
    }
}

}  // namespace

template <class Method>
void LuaButton::PassOn(Method method, PointerEventData& event) {
    if (IsPassEvent) {
        EventPassing::PassBehind(*this, method, event);
    }
}

// A press finds the object and keeps it, so the release and the click reach the same one even if
// something else lies there by then. The press sets the counter to 0, the release makes it 1 and
// the click 2; the event that makes it 4 is still delivered, and then the object is let go.
// Without a kept object, each event searches anew.
template <class Method>
void LuaButton::PassToGuide(Method method, PointerEventData& event, bool isPress) {
    if (GuidePassEventIndex <= 0) {
        return;
    }
    ++clickEventIndex;
    if (!isPress && clickObj) {
        EventPassing::PassTo(*this, clickObj, method, event);
        if (clickEventIndex > kGuideEventsPerPress) {
            clickEventIndex = 0;
            clickObj = nullptr;
        }
        return;
    }
    const Handle<GameObject> target = EventPassing::FindBehind(*this, event, GuidePassEventIndex);
    if (target && isPress) {
        clickObj = target;
        clickEventIndex = 0;
    }
    EventPassing::PassTo(*this, target, method, event);
}

void LuaButton::OnPointerDown(PointerEventData& event) {
    Button::OnPointerDown(event);
    m_isPointerDown = true;
    ScaleBy(tweenScale);
    // The down function waits until the button has been held for 0.5 s, and the press is not
    // passed on to other objects.
    if (isVoiceBtn) {
        m_voicePressTime = Time::RealtimeSinceStartup();
        Invoke(kPressHandler, kVoiceHoldSeconds);
        return;
    }
    OnClickDownFunc();
    PassOn(&IPointerDownHandler::OnPointerDown, event);
    PassToGuide(&IPointerDownHandler::OnPointerDown, event, true);
}

void LuaButton::OnPointerUp(PointerEventData& event) {
    Button::OnPointerUp(event);
    if (isVoiceBtn) {
        // After a release within the 0.5 s, the waiting down function must not run any more.
        CancelInvoke(kPressHandler);
    }
    m_isPointerDown = false;
    ScaleBy(Vector3::One());
    CallIfInteractable(m_OnClickUpFunc);
    PassOn(&IPointerUpHandler::OnPointerUp, event);
    PassToGuide(&IPointerUpHandler::OnPointerUp, event);
}

void LuaButton::OnPointerEnter(PointerEventData& event) {
    Button::OnPointerEnter(event);
    m_isPointerEnter = true;
}

void LuaButton::OnPointerExit(PointerEventData& event) {
    Button::OnPointerExit(event);
    // Leaving the button counts as the end of the hold, so the long-press steps stop even if the
    // finger is still down.
    m_isPointerDown = false;
    m_isPointerEnter = false;
    ScaleBy(Vector3::One());
}

void LuaButton::OnPointerClick(PointerEventData& event) {
    if (isVoiceBtn && IgnoresVoiceClick()) {
        return;
    }
    // Double mode wins when both modes are on, just as it does in DoUpdate.
    if (m_openDoubleClick) {
        DoubleModeClick(event);
    } else if (m_openLongClick) {
        LongModeClick(event);
    } else {
        PlainClick(event);
    }
}

void LuaButton::OnBeginDrag(PointerEventData& /*event*/) {
    // A drag takes back a press that is still waiting and calls the up function without waiting
    // for the release. The flag lets IgnoresVoiceClick drop a click that follows.
    if (isVoiceBtn) {
        CancelInvoke(kPressHandler);
        CallIfInteractable(m_OnClickUpFunc);
        m_isDraging = true;
    }
}

void LuaButton::SetOpenDoubleClick(bool open) {
    m_openDoubleClick = open;
    SwitchUpdateState();
}

void LuaButton::SetOpenLongClick(bool open) {
    m_openLongClick = open;
    SwitchUpdateState();
}

// The running routine reads both values at each step, so it need not be restarted.
void LuaButton::SetLongPressMethod(float pressTimeDelta, bool isConstantSpeed) {
    m_fLongPressTimeDelta = pressTimeDelta;
    m_bConstantSpeed = isConstantSpeed;
}

void LuaButton::Call(const LuaFunction& function) const {
    function.Call(Handle(GetGameObject()), _luaTable);
}

void LuaButton::CallIfInteractable(const LuaFunction& function) const {
    if (Interactable()) {
        Call(function);
    }
}

void LuaButton::CallClickCallbacks() const {
    CallIfInteractable(m_OnClickFunc);
    // Asked again because the script function may just have switched the button off.
    if (Interactable()) {
        onClick(GetGameObject());
    }
}

void LuaButton::OnClickDownFunc() {
    CallIfInteractable(m_OnClickDownFunc);
    ScreenTapEffect::objName = Name();
}

float LuaButton::SinceLastClick() const {
    return Time::RealtimeSinceStartup() - m_timeLastClicked;
}

// Only a tap counts as a click: one that comes 0.3 s after the press, without a drag, goes on, and
// one after 0.8 s is dropped.
bool LuaButton::IgnoresVoiceClick() {
    return Time::RealtimeSinceStartup() - m_voicePressTime > kVoiceHoldSeconds || std::exchange(m_isDraging, false);
}

void LuaButton::DoubleModeClick(PointerEventData& event) {
    // The gap must be read before the time is overwritten. With `m_doubleTime` at 0.2, a click at
    // 5.0 s after a pause starts the wait; another at 5.15 s has a gap of 0.15, ends the wait and
    // calls the double-click function. If none follows, DeliverSingleClick makes the ordinary
    // calls once more than 0.2 s have passed.
    const float gap = SinceLastClick();
    m_timeLastClicked = Time::RealtimeSinceStartup();
    Button::OnPointerClick(event);
    AudioDelegate();
    m_bConsiderDouble = gap > m_doubleTime;
    if (!m_bConsiderDouble) {
        Call(m_OnDoubleClickFunc);
    }
}

void LuaButton::LongModeClick(PointerEventData& event) {
    m_timeLastClicked = Time::RealtimeSinceStartup();
    Button::OnPointerClick(event);
    CallClickCallbacks();
    // The next hold builds up its speed from the start again.
    longPressCount = 0;
}

void LuaButton::PlainClick(PointerEventData& event) {
    Trace("OnPointerClick  1");
    // With `m_CD` at 0.5, a click at 10.0 s starts the cooldown. One at 10.3 s is dropped whole
    // and does not prolong it, so one at 10.6 s counts.
    if (OpenClickCD && m_timeLastClicked > 0 && SinceLastClick() < m_CD) {
        Trace("OnPointerClick  Lua Button being in CD, Please wait");
        return;
    }
    m_timeLastClicked = Time::RealtimeSinceStartup();
    myEventData = event.Share();
    Button::OnPointerClick(event);
    PassToGuide(&IPointerClickHandler::OnPointerClick, event);
    // The copy keeps the called function for the report, even if the script replaces
    // `m_OnClickFunc` during the call.
    if (const LuaFunction handler = m_OnClickFunc; handler && Interactable()) {
        Call(handler);
        m_reporter.Report(_luaTable, handler);
    }
    Trace("OnPointerClick  2");
    if (Interactable()) {
        onClick(GetGameObject());
    }
    PassOn(&IPointerClickHandler::OnPointerClick, event);
    AudioDelegate();
}

void LuaButton::SwitchUpdateState() {
    // Stopping first keeps a second routine from running beside the old one when a mode is set
    // twice.
    StopAllRoutines();
    if (IsActiveAndEnabled() && (m_openDoubleClick || m_openLongClick)) {
        StartRoutine(DoUpdate());
    }
}

Routine LuaButton::DoUpdate() {
    // `SwitchUpdateState` ends it when both modes are off.
    while (true) {
        co_await NextFrame();
        // While the raycaster is off, waiting clicks and long-press steps are put off, not lost.
        if (!m_raycaster || !m_raycaster->IsEnabled()) {
            continue;
        }
        // A script's error must not leave the button deaf.
        Guarded("a button", [this] { m_openDoubleClick ? DeliverSingleClick() : StepLongPress(); });
    }
}

void LuaButton::DeliverSingleClick() {
    if (m_bConsiderDouble && SinceLastClick() > m_doubleTime) {
        m_bConsiderDouble = false;
        CallClickCallbacks();
    }
}

void LuaButton::StepLongPress() {
    if (!m_isPointerDown || SinceLastClick() <= m_fLongPressTimeDelta) {
        return;
    }
    m_timeLastClicked = Time::RealtimeSinceStartup();
    // From a count of 0, which grows by 0.5 a step, the first two steps call nothing, the next two
    // call once each and the fifth calls twice. At constant speed only the first step calls
    // nothing, and each later one calls once. The sound plays at every step.
    for (int calls = Mathf::FloorToInt(longPressCount); calls > 0; --calls) {
        CallClickCallbacks();
    }
    AudioDelegate();
    longPressCount = m_bConstantSpeed ? 1 : longPressCount + kLongPressGain;
}

}  // namespace BraskEngine
