/*
 * Ties a scene component to a Lua table made from its class name. LuaObject() gives that table
 * and, when there is none, has CreateInstance() get one from the shared creator, copy the authored
 * values in and call luaPropSeted on it. CallMethod() goes through LuaObject() too, so a call may
 * be what makes the instance, and it keeps the functions it has looked up in m_funcDict until the
 * instance is replaced or let go.
 */
#include "lua/LuaBehaviour.h"

#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/base/Error.h"
#include "lua/LuaBehaviourCreator.h"

namespace BraskClient {

using namespace engine;

namespace {

template <class Property>
void CopyValues(const std::vector<Property>& properties, const LuaTable& instance) {
    for (const Property& property : properties) {
        instance.Set(property.PropertyName, property.Value);
    }
}

/// What Lua gets for an object: a `LuaBehaviour` is represented by its instance.
Value LuaSideOf(Handle<Object> object) {
    // Asking a behaviour for its instance may make it, so copying one behaviour's properties can
    // set off the making of others.
    if (const Handle<LuaBehaviour> behaviour = object.As<LuaBehaviour>()) {
        const LuaTable instance = behaviour->LuaObject();
        return instance ? Value(instance) : Value();
    }
    return object ? Value(object) : Value();
}

}  // namespace

LuaTable LuaBehaviour::LuaObject() {
    if (m_luaClass.empty()) {
        Debugger::LogError("game object {0} luaclass is null", Name());
    } else if (!m_luaBehaviour && LuaBehaviourCreator) {
        CreateInstance();
    }
    return m_luaBehaviour;
}

void LuaBehaviour::CreateInstance() {
    // These functions and misses were found in the previous instance; a kept miss would hide a
    // method that the new one has.
    m_funcDict.clear();
    // Scripts may replace the creator, and the class name, while it works.
    const auto creator = LuaBehaviourCreator;
    // Stored before it is filled, so that two behaviours can refer to each other.
    const LuaTable instance = m_luaBehaviour = creator->CreateLuaBehaviour(std::string(m_luaClass), *this);
    if (!instance) {
        throw Error(Format("Cant find lua behaviour '{0}'", m_luaClass));
    }
    // If A and B refer to each other, filling A makes B, and B gets A's table half filled; B's
    // luaPropSeted then runs before A's.
    CopyProperties(instance);
    if (ILuaNodeCache* nodes = GetComponent<ILuaNodeCache>()) {
        instance.Set("mLuaNodeCache", nodes->LuaObject());
    }
    instance.CallMethod("luaPropSeted");
}

void LuaBehaviour::CopyProperties(const LuaTable& instance) {
    for (const LuaUObjectProperty& property : m_properties) {
        // An unset reference is skipped, so whatever the instance has under that name stays.
        if (const Value value = LuaSideOf(property.Value); !value.IsEmpty()) {
            instance.Set(property.PropertyName, value);
        }
    }
    CopyValues(m_floatPps, instance);
    CopyValues(m_stringPps, instance);
    CopyValues(m_vec3Pps, instance);
    CopyValues(m_colorPps, instance);
}

void LuaBehaviour::CallMethod(const std::string& methodName, Handle<Object> objValue, float floatValue,
                              const LuaArgument& eventData) {
    const LuaTable instance = LuaObject();
    if (!instance) {
        return;
    }
    auto cached = m_funcDict.find(methodName);
    if (cached == m_funcDict.end()) {
        cached = m_funcDict.emplace(methodName, instance.GetFunction(methodName)).first;
    }
    // Held as a copy, because the script may cause m_funcDict to be cleared while the method runs.
    if (const LuaFunction method = cached->second) {
        method.Call(instance, LuaSideOf(objValue), floatValue, eventData);
    } else {
        Log::Write(LogType::Error, Format("Cannot find method '{0}' in luaClass '{1}'", methodName, m_luaClass),
                   Name());
    }
}

void LuaBehaviour::OnDestroy() {
    // With GameState::IsDestroy set, a live instance gets no luaDestory call and its handles are
    // left alone.
    if (m_luaBehaviour && GameState::IsDestroy) {
        return;
    }
    m_luaBehaviour.CallMethod("luaDestory");
    m_luaBehaviour = {};
    m_funcDict.clear();
}

void LuaBehaviour::Describe(ClassBuilder<LuaBehaviour>& type) {
    type.Field("LuaBehaviourCreator", &LuaBehaviour::LuaBehaviourCreator, Scripted)
        .Field("m_luaClass", &LuaBehaviour::m_luaClass, Saved)
        .Field("m_properties", &LuaBehaviour::m_properties, Saved)
        .Field("m_floatPps", &LuaBehaviour::m_floatPps, Saved)
        .Field("m_stringPps", &LuaBehaviour::m_stringPps, Saved)
        .Field("m_vec3Pps", &LuaBehaviour::m_vec3Pps, Saved)
        .Field("m_colorPps", &LuaBehaviour::m_colorPps, Saved)
        .Property("LuaObject", &LuaBehaviour::LuaObject, Scripted)
        .Property("LuaClassName", &LuaBehaviour::LuaClassName, &LuaBehaviour::SetLuaClassName, Scripted);
}

}  // namespace BraskClient
