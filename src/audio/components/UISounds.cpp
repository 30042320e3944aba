/*
 * Plays sounds when interface controls are used. Buttons, toggles, sliders and scroll views are
 * bound in `AddListener` and unbound in `RemoveListener`; dropdowns and free event lists replace
 * `Start` and attach to the object's event trigger, while menus sound on enable and disable. The
 * callbacks end in posting or stopping audio references on the component's own object. Where
 * `Awake` caches the control, it must run before `AddListener`, or nothing is bound. Scrolling
 * alone needs arithmetic: it compares the content's position with remembered points to space its
 * ticks.
 */
#include "audio/components/UISounds.h"

#include <algorithm>
#include <cmath>

#include "audio/OrvaneRefs.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/events/EventTrigger.h"

namespace GameAudio::Components {

using engine::Handle;
using Orvane::Refs::AudioEventExt;
using Tools::AudioTriggerSource;

namespace {

constexpr float kStopFade = 0.2f;
/// Far beyond any scroll view, so that the whole-unit arithmetic below cannot overflow.
constexpr double kMaxOffset = 1e9;

bool Valid(const std::shared_ptr<AudioEventExt>& event) {
    return event && event->IsValid();
}

/// Truncated toward zero, as a whole number of units.
int64_t Whole(double value) {
    // Clamping comes first because casting a value too large for the integer is undefined; the
    // limit also fits the `int32_t` that `PlaySound` narrows to. 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(std::trunc(std::clamp(value, -kMaxOffset, kMaxOffset)));
}

// Adds the event trigger if the object has none, so sound components on one object share a single
// trigger.
engine::EventTrigger& TriggerOf(engine::GameObject& object) {
    Handle<engine::EventTrigger> trigger = object.GetComponent<engine::EventTrigger>();
    if (!trigger) {
        trigger = object.AddComponent<engine::EventTrigger>();
    }
    return *trigger;
}

}  // namespace

ButtonSound::ButtonSound()
    : PointerEnterEvent(std::make_shared<AudioEventExt>()), PointerExitEvent(std::make_shared<AudioEventExt>()) {}

void ButtonSound::Awake() {
    SndUIHandler::Awake();
    _button = GetGameObject()->GetComponent<engine::Button>();
}

void ButtonSound::AddListener() {
    if (_button) {
        _button->onClick += Bind(this, &ButtonSound::PlaySound);
    }
}

void ButtonSound::RemoveListener() {
    if (_button) {
        // Builds the callback anew, so it must name the same object and method as `AddListener` to
        // match the one bound there. The other `RemoveListener` methods rely on this too.
        _button->onClick -= Bind(this, &ButtonSound::PlaySound);
    }
}

void ButtonSound::PlaySound() {
    PostEvents(ClickEvents, AudioTriggerSource::ButtonSound, GetGameObject(), false);
}

void ButtonSound::PostOne(const std::shared_ptr<AudioEventExt>& event) {
    // Pointer sounds stay silent while the button is disabled. `PlaySound` has no such test and
    // posts whenever it is called.
    if (_button && _button->IsEnabled() && event) {
        event->Post(GetGameObject(), AudioTriggerSource::ButtonSound, false);
    }
}

void ButtonSound::OnPointerEnter(engine::PointerEventData&) {
    PostOne(PointerEnterEvent);
}

void ButtonSound::OnPointerExit(engine::PointerEventData&) {
    PostOne(PointerExitEvent);
}

bool ButtonSound::IsValid() const {
    return AnyValid(ClickEvents) || Valid(PointerEnterEvent) || Valid(PointerExitEvent);
}

void ToggleSound::Awake() {
    SndUIHandler::Awake();
    _toggle = GetGameObject()->GetComponent<engine::Toggle>();
}

void ToggleSound::AddListener() {
    // With `UsePersistentListener` set, `PlaySound` has to be called from elsewhere; binding here
    // as well would give two sounds for one change. The flag must hold the same value in
    // `RemoveListener`, or the callback stays bound.
    if (_toggle && !UsePersistentListener) {
        _toggle->onValueChanged += Bind(this, static_cast<void (ToggleSound::*)(bool)>(&ToggleSound::PlaySound));
    }
}

void ToggleSound::RemoveListener() {
    if (_toggle && !UsePersistentListener) {
        _toggle->onValueChanged -= Bind(this, static_cast<void (ToggleSound::*)(bool)>(&ToggleSound::PlaySound));
    }
}

void ToggleSound::PlaySound(bool isOn) {
    PostEvents(isOn ? ToggleOnEvents : ToggleOffEvents, AudioTriggerSource::ToggleSound, GetGameObject(), false);
}

void ToggleSound::PlaySound() {
    // For callers that have no value to pass. Without a toggle the state counts as off, so
    // `ToggleOffEvents` are posted.
    PlaySound(_toggle && _toggle->IsOn());
}

bool ToggleSound::IsValid() const {
    return AnyValid(ToggleOnEvents) || AnyValid(ToggleOffEvents);
}

SliderSound::SliderSound()
    : DragEvent(std::make_shared<AudioEventExt>()), ConnectedRTPC(std::make_shared<Orvane::Refs::RTPC>()) {}

void SliderSound::AddListener() {
    if (const auto slider = GetGameObject()->GetComponent<engine::Slider>()) {
        slider->onValueChanged += Bind(this, &SliderSound::OnSliderChanged);
    }
}

void SliderSound::RemoveListener() {
    if (const auto slider = GetGameObject()->GetComponent<engine::Slider>()) {
        slider->onValueChanged -= Bind(this, &SliderSound::OnSliderChanged);
    }
}

void SliderSound::OnSliderChanged(float value) {
    // Set before the event is posted, so that a sound started by the drag begins with the new
    // value. A `ValueScale` of 100 turns a slider value of 0.25 into 25.
    if (ConnectedRTPC) {
        ConnectedRTPC->SetValue(ValueScale * value, GetGameObject(), AudioTriggerSource::SliderSound);
    }
    if (DragEvent) {
        DragEvent->Post(GetGameObject(), AudioTriggerSource::SliderSound, false);
    }
}

bool SliderSound::IsValid() const {
    return (ConnectedRTPC && ConnectedRTPC->IsValid()) || Valid(DragEvent);
}

void DropdownSound::Start() {
    // In place of the base's start: enable and disable are never handled.
    if (!GetGameObject()->GetComponent<engine::Dropdown>()) {
        return;
    }
    GetGameObject()->GetComponent<engine::Dropdown>()->onValueChanged += Bind(this, &DropdownSound::OnValueChanged);
    engine::EventTrigger& trigger = TriggerOf(*GetGameObject());
    trigger.AddListener(engine::EventTriggerType::PointerClick, Bind(this, &DropdownSound::OnOpen));
    trigger.AddListener(engine::EventTriggerType::Submit, Bind(this, &DropdownSound::OnOpen));
    trigger.AddListener(engine::EventTriggerType::Select, Bind(this, &DropdownSound::OnClose));
    trigger.AddListener(engine::EventTriggerType::Cancel, Bind(this, &DropdownSound::OnClose));
}

void DropdownSound::OnValueChanged(int) {
    PostEvents(ValueChangeEvents, AudioTriggerSource::DropdownSound, GetGameObject(), false);
}

void DropdownSound::OnOpen(std::shared_ptr<engine::BaseEventData>) {
    PlayPopupSound();
}

void DropdownSound::OnClose(std::shared_ptr<engine::BaseEventData>) {
    PlayCloseSound();
}

void DropdownSound::PlayPopupSound() {
    _isPoppedUp = true;
    PostEvents(PopupEvents, AudioTriggerSource::DropdownSound, GetGameObject(), false);
}

// Selection leads here even when nothing was opened, so the flag decides. Click, select, select
// gives one popup sound and one close sound: the first select clears the flag and the second finds
// it false.
void DropdownSound::PlayCloseSound() {
    if (_isPoppedUp) {
        PostEvents(CloseEvents, AudioTriggerSource::DropdownSound, GetGameObject(), false);
    }
    _isPoppedUp = false;
}

bool DropdownSound::IsValid() const {
    return AnyValid(ValueChangeEvents) || AnyValid(PopupEvents) || AnyValid(CloseEvents);
}

void EventSound::Start() {
    // In place of the base's start: enable and disable are never handled.
    engine::EventTrigger& trigger = TriggerOf(*GetGameObject());
    for (const UIAudioEvent& entry : UIAudioEvents) {
        // Copied into the callback, which keeps the event alive and fixes the choice at start:
        // later changes to `UIAudioEvents` do not reach listeners already added. A null event
        // still gets a listener, which does nothing.
        const std::shared_ptr<AudioEventExt> event = entry.AudioEvent;
        if (entry.Action == Orvane::Refs::AudioEventAction::Play) {
            trigger.AddListener(entry.TriggerType, Bind(this, [this, event](std::shared_ptr<engine::BaseEventData>) {
                                    if (event) {
                                        event->Post(GetGameObject(), AudioTriggerSource::EventSound, false);
                                    }
                                }));
        } else {
            trigger.AddListener(entry.TriggerType, Bind(this, [this, event](std::shared_ptr<engine::BaseEventData>) {
                                    if (event) {
                                        event->Stop(GetGameObject(), kStopFade, AudioTriggerSource::EventSound, false);
                                    }
                                }));
        }
    }
}

bool EventSound::IsValid() const {
    return std::ranges::any_of(UIAudioEvents, [](const UIAudioEvent& entry) { return Valid(entry.AudioEvent); });
}

void MenuSound::HandleEnableEvent() {
    PostEvents(OpenEvents, AudioTriggerSource::MenuSound, GetGameObject(), false);
}

void MenuSound::HandleDisableEvent() {
    PostEvents(CloseEvents, AudioTriggerSource::MenuSound, GetGameObject(), false);
}

bool MenuSound::IsValid() const {
    return AnyValid(OpenEvents) || AnyValid(CloseEvents);
}

ScrollSound::ScrollSound()
    : downScrollEvent(std::make_shared<AudioEventExt>()), upScrollEvent(std::make_shared<AudioEventExt>()) {}

void ScrollSound::Awake() {
    SndUIHandler::Awake();
    _scrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    // The three points begin together. From then on the start stays fixed, the snap point moves on
    // exact hits and the slide point moves to a tick line.
    _startPos = _initSnapPos = _initSlidePos = ContentXY();
    _currentDifferenceToStart = 0;
    // Whatever the content says: the ticks keep to one spacing.
    scrollDistance = kScrollDistance;
    _currentSnapDifference = _currentSlideDifference = 0;
}

engine::Vector2 ScrollSound::ContentXY() const {
    if (!_scrollRect || !_scrollRect->content) {
        return {};
    }
    const engine::Vector3& position = _scrollRect->content->LocalPosition();
    return {position.x, position.y};
}

float ScrollSound::ContentY() const {
    return ContentXY().y;
}

void ScrollSound::AddListener() {
    if (_scrollRect) {
        _scrollRect->onValueChanged += Bind(this, &ScrollSound::PlaySound);
    }
}

void ScrollSound::RemoveListener() {
    if (_scrollRect) {
        _scrollRect->onValueChanged -= Bind(this, &ScrollSound::PlaySound);
    }
}

// Posts a tick in one of two ways. A snap is landing exactly on a line, at least one spacing from
// the last snap point; a slide is moving more than one spacing from the slide point. Say the
// spacing is 100 and the start is 0: going to 150 snaps, since 150 - 50 leaves no remainder, while
// 101 leaves 51 and posts as a slide.
void ScrollSound::PlaySound(engine::Vector2) {
    const double y = ContentY();
    const int32_t spacing = scrollDistance == 0 ? kScrollDistance : scrollDistance;
    const int32_t half = scrollDistance / 2;
    _currentSnapDifference = static_cast<int32_t>(Whole(std::abs(y - _initSnapPos.y)));
    _currentSlideDifference = static_cast<int32_t>(Whole(std::abs(y - _initSlidePos.y)));
    _currentDifferenceToStart = static_cast<float>(std::abs(y - _startPos.y));
    if (_currentSnapDifference >= scrollDistance &&
        std::fmod(static_cast<double>(_currentDifferenceToStart) - half, static_cast<double>(spacing)) == 0.0) {
        // `Postevent` takes its direction from the old snap point. Moving that point first would
        // leave a difference of 0, which always chooses the down event.
        Postevent();
        _initSnapPos = ContentXY();
        DeviationCal();
        // Measured again from the new line, or the test below would post a second time for the
        // same move. In the example of 150, the old difference of 150 passes the limit of 101; the
        // new one is 0.
        _currentSlideDifference = static_cast<int32_t>(Whole(std::abs(y - _initSlidePos.y)));
    }
    // Widened so that adding 1 cannot overflow at the largest `int32_t` distance.
    if (static_cast<int64_t>(_currentSlideDifference) >= static_cast<int64_t>(scrollDistance) + 1) {
        Postevent();
        DeviationCal();
    }
}

void ScrollSound::Postevent() {
    // An equal y counts as down. Slides do not move the snap point, so their direction too is
    // taken from the last exact hit, or from the start if there was none.
    const auto& event = ContentY() - _initSnapPos.y >= 0 ? downScrollEvent : upScrollEvent;
    if (event) {
        event->Post(GetGameObject(), AudioTriggerSource::ScrollSound, false);
    }
}

// Moves the slide point to a tick line, changing y alone. With a spacing of 100, a y of 230 gives
// (230 - 50) % 100 = 80, more than 50, so the line is 100 + 230 - 80 = 250; a y of 190 leaves 40
// and goes back to 150.
void ScrollSound::DeviationCal() {
    // Scripts can set the distance to 0 after `Awake`, and a remainder by zero is undefined, so
    // the default serves as divisor.
    const int64_t spacing = scrollDistance == 0 ? kScrollDistance : scrollDistance;
    const int64_t half = scrollDistance / 2;
    const int64_t whole = Whole(ContentY());
    const int64_t offset = (whole - half) % spacing;
    const int64_t line = offset > half ? scrollDistance + whole - offset : whole - offset;
    _initSlidePos.y = static_cast<float>(line);
}

bool ScrollSound::IsValid() const {
    return Valid(downScrollEvent);
}

void ButtonSound::Describe(engine::ClassBuilder<ButtonSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("ClickEvents", &ButtonSound::ClickEvents, Saved | Scripted)
        .Field("PointerEnterEvent", &ButtonSound::PointerEnterEvent, Saved | Scripted)
        .Field("PointerExitEvent", &ButtonSound::PointerExitEvent, Saved | Scripted)
        .Field("_button", &ButtonSound::_button, Scripted | engine::ReadOnly)
        .Method("PlaySound", &ButtonSound::PlaySound, Scripted);
}

void ToggleSound::Describe(engine::ClassBuilder<ToggleSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    // Both forms of `PlaySound` share one registered name; the casts pick the overload.
    type.Field("UsePersistentListener", &ToggleSound::UsePersistentListener, Saved | Scripted)
        .Field("ToggleOnEvents", &ToggleSound::ToggleOnEvents, Saved | Scripted)
        .Field("ToggleOffEvents", &ToggleSound::ToggleOffEvents, Saved | Scripted)
        .Field("_toggle", &ToggleSound::_toggle, Scripted | engine::ReadOnly)
        .Method("PlaySound", static_cast<void (ToggleSound::*)()>(&ToggleSound::PlaySound), Scripted)
        .Method("PlaySound", static_cast<void (ToggleSound::*)(bool)>(&ToggleSound::PlaySound), Scripted);
}

void SliderSound::Describe(engine::ClassBuilder<SliderSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("DragEvent", &SliderSound::DragEvent, Saved | Scripted)
        .Field("ConnectedRTPC", &SliderSound::ConnectedRTPC, Saved | Scripted)
        .Field("ValueScale", &SliderSound::ValueScale, Saved | Scripted)
        .Method("OnSliderChanged", &SliderSound::OnSliderChanged, Scripted);
}

void DropdownSound::Describe(engine::ClassBuilder<DropdownSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("ValueChangeEvents", &DropdownSound::ValueChangeEvents, Saved | Scripted)
        .Field("PopupEvents", &DropdownSound::PopupEvents, Saved | Scripted)
        .Field("CloseEvents", &DropdownSound::CloseEvents, Saved | Scripted)
        .Field("_isPoppedUp", &DropdownSound::_isPoppedUp, Scripted | engine::ReadOnly)
        .Method("PlayPopupSound", &DropdownSound::PlayPopupSound, Scripted)
        .Method("PlayCloseSound", &DropdownSound::PlayCloseSound, Scripted);
}

void UIAudioEvent::Describe(engine::ClassBuilder<UIAudioEvent>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Constructor<>()
        .Field("AudioEvent", &UIAudioEvent::AudioEvent, Saved | Scripted)
        .Field("TriggerType", &UIAudioEvent::TriggerType, Saved | Scripted)
        .Field("Action", &UIAudioEvent::Action, Saved | Scripted);
}

void EventSound::Describe(engine::ClassBuilder<EventSound>& type) {
    type.Field("UIAudioEvents", &EventSound::UIAudioEvents, engine::Saved | engine::Scripted);
}

void MenuSound::Describe(engine::ClassBuilder<MenuSound>& type) {
    type.Field("OpenEvents", &MenuSound::OpenEvents, engine::Saved | engine::Scripted)
        .Field("CloseEvents", &MenuSound::CloseEvents, engine::Saved | engine::Scripted);
}

void ScrollSound::Describe(engine::ClassBuilder<ScrollSound>& type) {
    using engine::ReadOnly;
    using engine::Saved;
    using engine::Scripted;
    // The working positions and differences are read-only for scripts and not saved, since `Awake`
    // sets them afresh.
    type.Field("downScrollEvent", &ScrollSound::downScrollEvent, Saved | Scripted)
        .Field("upScrollEvent", &ScrollSound::upScrollEvent, Saved | Scripted)
        .Field("scrollDistance", &ScrollSound::scrollDistance, Saved | Scripted)
        .Field("_startPos", &ScrollSound::_startPos, Scripted | ReadOnly)
        .Field("_initSnapPos", &ScrollSound::_initSnapPos, Scripted | ReadOnly)
        .Field("_initSlidePos", &ScrollSound::_initSlidePos, Scripted | ReadOnly)
        .Field("_currentDifferenceToStart", &ScrollSound::_currentDifferenceToStart, Scripted | ReadOnly)
        .Field("_currentSnapDifference", &ScrollSound::_currentSnapDifference, Scripted | ReadOnly)
        .Field("_currentSlideDifference", &ScrollSound::_currentSlideDifference, Scripted | ReadOnly)
        .Method("PlaySound", &ScrollSound::PlaySound, Scripted)
        .Method("Postevent", &ScrollSound::Postevent, Scripted)
        .Method("DeviationCal", &ScrollSound::DeviationCal, Scripted);
}

}  // namespace GameAudio::Components
