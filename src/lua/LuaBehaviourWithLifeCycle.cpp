/*
 * Passes engine events on to methods of the component's Lua instance, for those events whose flag
 * is set in m_lifeCycle. Each handler asks MethodFor() for the function, which checks the flag and
 * finds the method by the flag's name, and calls it with the instance as first argument. The
 * cached functions belong to the table in m_tableCache, so CacheInstance() drops them whenever
 * that table changes.
 */
#include "lua/LuaBehaviourWithLifeCycle.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"

namespace BraskClient {

using namespace engine;

void LuaBehaviourWithLifeCycle::Init(std::string className, LifeCycleFunc lifeCycle) {
    if (!LuaClassName().empty()) {
        throw Error("LuaClassName != null");
    }
    if (m_tableCache) {
        throw Error("m_tableCache != null");
    }
    // The name and the flags are set before LuaObject(), which needs the name and may run scripts.
    SetLuaClassName(std::move(className));
    m_lifeCycle = lifeCycle;
    CacheInstance(LuaObject());
}

void LuaBehaviourWithLifeCycle::Awake() {
    CacheInstance(LuaObject());
}

void LuaBehaviourWithLifeCycle::Start() {
    CacheInstance(LuaObject());
    Dispatch(LifeCycleFunc::Start);
}

void LuaBehaviourWithLifeCycle::OnDestroy() {
    // Lua's OnDestroy has to go first, while the table is still held; luaDestory is left to the
    // base class afterwards.
    Dispatch(LifeCycleFunc::OnDestroy);
    CacheInstance({});
    LuaBehaviour::OnDestroy();
}

void LuaBehaviourWithLifeCycle::OnCollisionEnter(const Collision& collision) {
    MethodFor(LifeCycleFunc::OnCollisionEnter).Call(m_tableCache, collision);
}

void LuaBehaviourWithLifeCycle::OnCollisionStay(const Collision& collision) {
    MethodFor(LifeCycleFunc::OnCollisionStay).Call(m_tableCache, collision);
}

void LuaBehaviourWithLifeCycle::OnCollisionExit(const Collision& collision) {
    MethodFor(LifeCycleFunc::OnCollisionExit).Call(m_tableCache, collision);
}

void LuaBehaviourWithLifeCycle::OnTriggerEnter(Collider& other) {
    MethodFor(LifeCycleFunc::OnTriggerEnter).Call(m_tableCache, other);
}

void LuaBehaviourWithLifeCycle::OnTriggerStay(Collider& other) {
    MethodFor(LifeCycleFunc::OnTriggerStay).Call(m_tableCache, other);
}

void LuaBehaviourWithLifeCycle::OnTriggerExit(Collider& other) {
    MethodFor(LifeCycleFunc::OnTriggerExit).Call(m_tableCache, other);
}

void LuaBehaviourWithLifeCycle::Dispatch(LifeCycleFunc event) {
    // MethodFor() runs first and may put a new instance into m_tableCache, which is then the one
    // passed.
    MethodFor(event).Call(m_tableCache);
}

LuaFunction LuaBehaviourWithLifeCycle::MethodFor(LifeCycleFunc event) {
    if (!m_tableCache) {
        // After the host has been replaced, the events go to the new instance once someone has made it.
        CacheInstance(ExistingLuaObject());
    }
    // An event is wanted if adding its flag changes nothing: with 129 set, 129 | 128 is still 129,
    // but 129 | 4 is 133.
    if (!m_tableCache || (m_lifeCycle | event) != m_lifeCycle) {
        return {};
    }
    const bool comesOnce = event == LifeCycleFunc::Start || event == LifeCycleFunc::OnDestroy;
    // A missing method is looked up once for each instance, but the warning below comes with each
    // event.
    if (!comesOnce && !m_luaFuncCache.contains(event)) {
        m_luaFuncCache.emplace(event, LookUp(event));
    }
    const LuaFunction method = comesOnce ? LookUp(event) : m_luaFuncCache[event];
    if (!method) {
        Log::Warning(Format("Cannot find lifeCycle func '{0}' in LuaClass '{1}'", EnumName(event), LuaClassName()));
    }
    return method;
}

LuaFunction LuaBehaviourWithLifeCycle::LookUp(LifeCycleFunc event) const {
    const std::string name = EnumName(event);
    if (!TypeOf<LifeCycleFunc>().enumeration->Find(name)) {
        throw Error(Format("Unspported lifeCycle '{0}'", name));
    }
    return m_tableCache.GetFunction(name);
}

void LuaBehaviourWithLifeCycle::CacheInstance(LuaTable instance) {
    if (instance != m_tableCache) {
        m_tableCache = std::move(instance);
        m_luaFuncCache.clear();
    }
}

void LuaBehaviourWithLifeCycle::Describe(ClassBuilder<LuaBehaviourWithLifeCycle>& type) {
    // A new flag must be listed here too, since LookUp() throws for a name that the enumeration
    // doesn't have.
    BRASK_ENUM(LifeCycleFunc, Start, OnDestroy, OnEnable, OnDisable, OnCollisionEnter, OnCollisionStay, OnCollisionExit,
               OnTriggerEnter, OnTriggerStay, OnTriggerExit);
    type.Field("m_lifeCycle", &LuaBehaviourWithLifeCycle::m_lifeCycle, Saved);
}

}  // namespace BraskClient
