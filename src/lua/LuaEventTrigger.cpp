/*
 * Goes through the entries for a UI event and calls the Lua method named by each one that matches.
 * Execute() picks the entries and Invoke() checks each callback, then leaves the call to
 * LuaBehaviour::CallMethod(), which makes the Lua instance if needed.
 */
#include "lua/LuaEventTrigger.h"

#include "engine/base/Log.h"
#include "lua/LuaBehaviour.h"

namespace BraskClient {

using namespace engine;

void LuaEventTrigger::EventData::Invoke(const GameObject& sender, BaseEventData& event) const {
    // The name means the field here, not the class.
    if (!LuaBehaviour) {
        Log::Write(LogType::Warning, "LuaBehaviour == null", sender.Name());
    } else if (MethodName.empty()) {
        Log::Write(LogType::Warning, "MethodName is null or empty", sender.Name());
    } else {
        LuaBehaviour->CallMethod(MethodName, ObjValue, FloatValue, event.Share());
    }
}

void LuaEventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
    const size_t count = m_Delegates.size();
    // Both limits matter: with three entries, a fourth added by a script is left out because count
    // stays 3, and if the list shrinks to one, the loop stops before reading past its end.
    for (size_t i = 0; i < count && i < m_Delegates.size(); ++i) {
        if (m_Delegates[i].eventID == id) {
            // A copy, because the script may change the list.
            EventData(m_Delegates[i].callback).Invoke(*GetGameObject(), eventData);
        }
    }
}

void LuaEventTrigger::EventData::Describe(ClassBuilder<EventData>& type) {
    type.Constructor<>()
        .Field("LuaBehaviour", &EventData::LuaBehaviour, Saved | Scripted)
        .Field("MethodName", &EventData::MethodName, Saved | Scripted)
        .Field("ObjValue", &EventData::ObjValue, Saved | Scripted)
        .Field("FloatValue", &EventData::FloatValue, Saved | Scripted);
}

void LuaEventTrigger::Entry::Describe(ClassBuilder<Entry>& type) {
    type.Constructor<>()
        .Field("eventID", &Entry::eventID, Saved | Scripted)
        .Field("callback", &Entry::callback, Saved | Scripted);
}

void LuaEventTrigger::Describe(ClassBuilder<LuaEventTrigger>& type) {
    // One list under two names: m_Delegates for saving, triggers for scripts.
    type.Field("m_Delegates", &LuaEventTrigger::m_Delegates, Saved)
        .Field("triggers", &LuaEventTrigger::m_Delegates, Scripted);
}

}  // namespace BraskClient
