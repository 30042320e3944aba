/*
 * Looks up LuaBehaviour components on a scene object and hands out their Lua tables, which
 * LuaObject() makes on demand. The transform versions pass on to the object versions, and
 * ExtendSceneObjects() registers both under the same names. Looking for one instance logs an error
 * when no component fits, while looking for several just gives an empty list.
 * AddLuaBehaviourWithLifeCycle() adds a component instead of finding one.
 */
#include "lua/LuaBehaviourHelper.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "lua/LuaBehaviourWithLifeCycle.h"

namespace BraskClient::LuaBehaviourHelper {

using namespace engine;

namespace {

void RequireArgument(bool isGiven, const char* name) {
    if (!isGiven) {
        throw Error("The argument {} is missing or empty.", name);
    }
}

// Compares names exactly and keeps the order that GetComponents() gives. An empty className picks
// the components that have no class name yet.
std::vector<Handle<LuaBehaviour>> BehavioursOfClass(const GameObject& go, const std::string& className) {
    std::vector<Handle<LuaBehaviour>> behaviours = go.GetComponents<LuaBehaviour>();
    std::erase_if(behaviours, [&](Handle<LuaBehaviour> behaviour) { return behaviour->LuaClassName() != className; });
    return behaviours;
}

/// A function on a handle, as a method of scene objects.
template <class Result, class... Args>
struct OnObject {
    // The function is a template argument, so each one gets a static Call of its own, and the
    // parameter type picks the GameObject version of an overloaded name.
    template <Result (*function)(Handle<GameObject>, Args...)>
    static Result Call(GameObject& go, Args... arguments) {
        return function(&go, arguments...);
    }
};

}  // namespace

LuaTable GetOneLuaBehaivour(Handle<GameObject> go) {
    RequireArgument(static_cast<bool>(go), "go");
    if (const Handle<LuaBehaviour> behaviour = go->GetComponent<LuaBehaviour>()) {
        return behaviour->LuaObject();
    }
    Debugger::LogError("没有挂LuaBehaivour组件:" + go->Name());
    return {};
}

LuaTable GetLuaBehaivour(Handle<GameObject> go, const std::string& className) {
    RequireArgument(static_cast<bool>(go), "go");
    RequireArgument(!className.empty(), "className");
    if (const auto behaviours = BehavioursOfClass(*go, className); !behaviours.empty()) {
        return behaviours.front()->LuaObject();
    }
    Debugger::LogError(Concat("LuaBehaivour的table获取失败:", go->Name(), " className:", className));
    return {};
}

std::vector<LuaTable> GetLuaBehaivours(Handle<GameObject> go, const std::string& className) {
    std::vector<LuaTable> instances;
    // The matches are collected before the first LuaObject() call, so components that a script
    // adds while its instance is made don't join this round.
    for (const Handle<LuaBehaviour> behaviour : BehavioursOfClass(*go, className)) {
        instances.push_back(behaviour->LuaObject());
    }
    return instances;
}

LuaTable GetOneLuaBehaivour(Transform& transform) {
    return GetOneLuaBehaivour(transform.GetGameObject());
}

LuaTable GetLuaBehaivour(Transform& transform, const std::string& className) {
    return GetLuaBehaivour(transform.GetGameObject(), className);
}

std::vector<LuaTable> GetLuaBehaivours(Transform& transform, const std::string& className) {
    return GetLuaBehaivours(transform.GetGameObject(), className);
}

LuaTable AddLuaBehaviourWithLifeCycle(Handle<GameObject> go, const std::string& className,
                                      const std::vector<LifeCycleFunc>& lifeCycle) {
    RequireArgument(static_cast<bool>(go), "go");
    RequireArgument(!className.empty(), "className");
    RequireArgument(!lifeCycle.empty(), "lifeCycle");
    LifeCycleFunc mask{};
    for (const LifeCycleFunc flag : lifeCycle) {
        // Start and OnTriggerEnter, for instance, give 1 | 128 = 129; a flag listed twice changes
        // nothing.
        mask = mask | flag;
    }
    const auto behaviour = go->AddComponent<LuaBehaviourWithLifeCycle>();
    // The component gets its class name here, so this has to come before LuaObject(), which makes
    // nothing without a name.
    behaviour->Init(className, mask);
    return behaviour->LuaObject();
}

void ExtendSceneObjects() {
    using Name = const std::string&;
    using Flags = const std::vector<LifeCycleFunc>&;
    Extend<GameObject>()
        .Extension("GetOneLuaBehaivour", &OnObject<LuaTable>::Call<GetOneLuaBehaivour>, Scripted)
        .Extension("GetLuaBehaivour", &OnObject<LuaTable, Name>::Call<GetLuaBehaivour>, Scripted)
        .Extension("GetLuaBehaivours", &OnObject<std::vector<LuaTable>, Name>::Call<GetLuaBehaivours>, Scripted)
        .Extension("AddLuaBehaviourWithLifeCycle", &OnObject<LuaTable, Name, Flags>::Call<AddLuaBehaviourWithLifeCycle>,
                   Scripted);
    // These take a reference already and need no OnObject; Overload picks them from the functions
    // of the same name.
    Extend<Transform>()
        .Extension("GetOneLuaBehaivour", Overload<Transform&>(&GetOneLuaBehaivour), Scripted)
        .Extension("GetLuaBehaivour", Overload<Transform&, Name>(&GetLuaBehaivour), Scripted)
        .Extension("GetLuaBehaivours", Overload<Transform&, Name>(&GetLuaBehaivours), Scripted);
}

}  // namespace BraskClient::LuaBehaviourHelper
