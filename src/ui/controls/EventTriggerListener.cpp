#include "ui/controls/EventTriggerListener.h"

#include "ui/controls/LuaButton.h"
#include "ui/controls/MakeDelegate.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr float kHoldSeconds = 0.2f;

}  // namespace

Handle<EventTriggerListener> EventTriggerListener::Get(Handle<GameObject> go) {
    if (!go && !Dummy) {
        Dummy = GameObject::Create("EventTriggerListenerDummy");
        DontDestroyOnLoad(Dummy);
    }
    return (go ? go : Dummy)->GetOrAddComponent<EventTriggerListener>();
}

Handle<LuaButton> EventTriggerListener::GetBtn(const GameObject& go) {
    return go.GetComponent<LuaButton>();
}

void EventTriggerListener::ClearClick() {
    onFirstClick = {};
    onClick = {};
    onShortClick = {};
    onClickLuaFunction = {};
}

void EventTriggerListener::OnPress(bool ispress) {
    isPress = ispress;
    if (ispress) {
        onPressTime = 0;
    } else if (onPressTime >= kHoldSeconds) {
        onPress(GetGameObject(), false);
    } else {
        onShortClick(GetGameObject());
    }
}

void EventTriggerListener::Execute(EventTriggerType id, BaseEventData& event) {
    using enum EventTriggerType;
    switch (id) {
        case PointerClick:
            return Click();
        case PointerDown:
            RaiseWith(event, onDown);
            return OnPress(true);
        case PointerUp:
            onUp(GetGameObject());
            return OnPress(false);
        case PointerEnter:
            return onEnter(GetGameObject());
        case PointerExit:
            return onExit(GetGameObject());
        case Select:
            return onSelect(GetGameObject());
        case UpdateSelected:
            return onUpdateSelect(GetGameObject());
        case BeginDrag:
            return RaiseWith(event, onBeginDrag);
        case Drag:
            return RaiseWith(event, onDrag);
        case EndDrag:
            return RaiseWith(event, onEndDrag);
        default:
            return EventTrigger::Execute(id, event);
    }
}

void EventTriggerListener::Update() {
    if (!isPress) {
        return;
    }
    onPressTime += Time::DeltaTime();
    if (onPressTime >= kHoldSeconds) {
        onPress(GetGameObject(), true);
    }
}

void EventTriggerListener::Click() {
    if (onFirstClick) {
        onFirstClick(GetGameObject());
        return;
    }
    onClick(GetGameObject());
    onClickLuaFunction.Call(Handle(GetGameObject()));
}

void EventTriggerListener::RaiseWith(BaseEventData& event, const VoidDelegate& callback) {
    myEventData = std::dynamic_pointer_cast<PointerEventData>(event.Share());
    callback(GetGameObject());
}

void EventTriggerListener::Describe(ClassBuilder<EventTriggerListener>& type) {
    type.Method("VoidDelegate", &MakeDelegate<VoidDelegate>, Scripted)
        .Method("VoidDelegate2", &MakeDelegate<VoidDelegate2>, Scripted);
}

}  // namespace BraskEngine
