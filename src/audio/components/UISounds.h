#pragma once

#include <memory>
#include <vector>

#include "audio/OrvaneRefs.h"
#include "audio/components/SndComponent.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/canvas/events/EventRelay.h"
#include "engine/math/Vector2.h"

namespace engine {
class BaseEventData;
class Button;
class ScrollRect;
class Toggle;
}  // namespace engine

// Sounds of UI controls, from components beside them. Every post goes to the component's own object with no player
// control; a UI object is normally not a registered emitter, so its events play on the global audio emitter.
namespace GameAudio::Components {

/// Clicks with its button, and answers the pointer's coming and going while the button is enabled.
class ButtonSound : public SndUIHandler, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
    BRASK_CLASS(ButtonSound, SndUIHandler)

public:
    ButtonSound();

    bool IsValid() const override;
    void PlaySound();
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

    EventList ClickEvents;
    std::shared_ptr<Orvane::Refs::AudioEventExt> PointerEnterEvent;
    std::shared_ptr<Orvane::Refs::AudioEventExt> PointerExitEvent;

protected:
    void Awake() override;
    void AddListener() override;
    void RemoveListener() override;

private:
    void PostOne(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event);

    engine::Handle<engine::Button> _button;
};

/// Plays its on or off sounds as its toggle changes; with `UsePersistentListener` the content binds `PlaySound`.
class ToggleSound : public SndUIHandler {
    BRASK_CLASS(ToggleSound, SndUIHandler)

public:
    bool IsValid() const override;
    void PlaySound();
    void PlaySound(bool isOn);

    bool UsePersistentListener = false;
    EventList ToggleOnEvents;
    EventList ToggleOffEvents;

protected:
    void Awake() override;
    void AddListener() override;
    void RemoveListener() override;

private:
    engine::Handle<engine::Toggle> _toggle;
};

/// Drags a game parameter along with its slider, posting its drag event at each change.
class SliderSound : public SndUIHandler {
    BRASK_CLASS(SliderSound, SndUIHandler)

public:
    SliderSound();

    bool IsValid() const override;
    void OnSliderChanged(float value);

    std::shared_ptr<Orvane::Refs::AudioEventExt> DragEvent;
    std::shared_ptr<Orvane::Refs::RTPC> ConnectedRTPC;
    float ValueScale = 1;

protected:
    void AddListener() override;
    void RemoveListener() override;
};

/// Sounds when its drop-down opens, changes and closes. It sets itself up once, at start, and never handles enable
/// and disable.
class DropdownSound : public SndUIHandler {
    BRASK_CLASS(DropdownSound, SndUIHandler)

public:
    bool IsValid() const override;
    void PlayPopupSound();
    /// Only after an open.
    void PlayCloseSound();

    EventList ValueChangeEvents;
    EventList PopupEvents;
    EventList CloseEvents;

protected:
    void Start() override;

private:
    void OnValueChanged(int value);
    void OnOpen(std::shared_ptr<engine::BaseEventData> event);
    void OnClose(std::shared_ptr<engine::BaseEventData> event);

    bool _isPoppedUp = false;
};

/// A sound for a UI event of its object.
struct UIAudioEvent {
    BRASK_RECORD(UIAudioEvent)

    std::shared_ptr<Orvane::Refs::AudioEventExt> AudioEvent = std::make_shared<Orvane::Refs::AudioEventExt>();
    engine::EventTriggerType TriggerType = engine::EventTriggerType::PointerEnter;
    Orvane::Refs::AudioEventAction Action = Orvane::Refs::AudioEventAction::Play;
};

/// Plays or stops an event for each UI event that its list names. It sets itself up once, at start.
class EventSound : public SndUIHandler {
    BRASK_CLASS(EventSound, SndUIHandler)

public:
    bool IsValid() const override;

    std::vector<UIAudioEvent> UIAudioEvents;

protected:
    void Start() override;
};

/// Sounds as its panel opens (is enabled) and closes (is disabled).
class MenuSound : public SndUIHandler {
    BRASK_CLASS(MenuSound, SndUIHandler)

public:
    bool IsValid() const override;

    EventList OpenEvents;
    EventList CloseEvents;

protected:
    void HandleEnableEvent() override;
    void HandleDisableEvent() override;
};

/// Ticks once for each `scrollDistance` units that its scroll view's content travels vertically, with a down or an
/// up sound, snapping its reference to a grid of lines half a distance off the start.
class ScrollSound : public SndUIHandler {
    BRASK_CLASS(ScrollSound, SndUIHandler)

public:
    static constexpr int32_t kScrollDistance = 60;

    ScrollSound();

    bool IsValid() const override;
    void PlaySound(engine::Vector2 position);
    void Postevent();
    void DeviationCal();

    std::shared_ptr<Orvane::Refs::AudioEventExt> downScrollEvent;
    std::shared_ptr<Orvane::Refs::AudioEventExt> upScrollEvent;
    int32_t scrollDistance = kScrollDistance;

protected:
    void Awake() override;
    void AddListener() override;
    void RemoveListener() override;

private:
    float ContentY() const;
    engine::Vector2 ContentXY() const;

    engine::Vector2 _startPos;
    engine::Vector2 _initSnapPos;
    engine::Vector2 _initSlidePos;
    float _currentDifferenceToStart = 0;
    int32_t _currentSnapDifference = 0;
    int32_t _currentSlideDifference = 0;
    engine::Handle<engine::ScrollRect> _scrollRect;
};

}  // namespace GameAudio::Components
