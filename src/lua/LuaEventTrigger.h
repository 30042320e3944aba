#pragma once

#include <string>
#include <vector>

#include "engine/canvas/events/EventRelay.h"

namespace BraskClient {

class LuaBehaviour;

/// Relays the UI events of its object to methods of Lua behaviours, as its entries say.
class LuaEventTrigger : public engine::EventRelay {
    BRASK_CLASS(LuaEventTrigger, engine::EventRelay)

public:
    /// A call of `MethodName(ObjValue, FloatValue, event)` on the behaviour's instance.
    struct EventData {
        BRASK_RECORD(EventData)

        /// Warnings name the sender.
        void Invoke(const engine::GameObject& sender, engine::BaseEventData& event) const;

        engine::Handle<BraskClient::LuaBehaviour> LuaBehaviour;
        std::string MethodName;
        engine::Handle<engine::Object> ObjValue;
        float FloatValue = 0;
    };

    struct Entry {
        BRASK_RECORD(Entry)

        engine::EventTriggerType eventID = engine::EventTriggerType::PointerClick;
        EventData callback;
    };

    /// Entries that are added meanwhile wait for the next event.
    void Execute(engine::EventTriggerType id, engine::BaseEventData& eventData) override;

    std::vector<Entry> m_Delegates;
};

}  // namespace BraskClient
