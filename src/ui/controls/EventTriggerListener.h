#pragma once

#include "engine/canvas/events/EventTrigger.h"
#include "engine/script/LuaFunction.h"

namespace BraskEngine {

class LuaButton;

/// Lets code listen to the pointer, drag and selection events of any object, and tells a tap from a hold. Every
/// callback is given the listener's object.
class EventTriggerListener : public engine::EventTrigger {
    BRASK_CLASS(EventTriggerListener, engine::EventTrigger)

public:
    using VoidDelegate = engine::Action<engine::Handle<engine::GameObject>>;
    using VoidDelegate2 = engine::Action<engine::Handle<engine::GameObject>, bool>;

    /// Adds one where there is none. Without an object, it gives the listener of a shared stand-by.
    static engine::Handle<EventTriggerListener> Get(engine::Handle<engine::GameObject> go);
    static engine::Handle<LuaButton> GetBtn(const engine::GameObject& go);

    void ClearClick();
    /// Begins a hold, or ends it.
    void OnPress(bool ispress);

    void Execute(engine::EventTriggerType id, engine::BaseEventData& event) override;

    VoidDelegate onFirstClick;  ///< While it is set, a click calls nothing else.
    VoidDelegate onClick;
    VoidDelegate onShortClick;
    engine::LuaFunction onClickLuaFunction;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onBeginDrag;
    VoidDelegate onDrag;
    VoidDelegate onEndDrag;
    VoidDelegate2 onPress;                                  ///< True in each frame of a hold, and false at its end.
    std::shared_ptr<engine::PointerEventData> myEventData;  ///< The last press or drag.

protected:
    void Update() override;

private:
    void Click();
    void RaiseWith(engine::BaseEventData& event, const VoidDelegate& callback);

    static inline engine::Handle<engine::GameObject> Dummy;

    float onPressTime = 0;
    bool isPress = false;
};

}  // namespace BraskEngine
