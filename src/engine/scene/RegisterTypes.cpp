/*
 * Registers the scene classes, extends the description of `Object` with calls that copy, destroy
 * and find objects, and then adds the scene's steps to the frame loop. The wrappers give the
 * `Instantiate` templates fixed signatures to register.
 */
#include "engine/scene/RegisterTypes.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptRoutine.h"
#include "engine/scene/internal/ScriptedSearches.h"

namespace brask::scene {
namespace {

using namespace engine;

// Given a component, this copies its whole scene object and returns the copied component.
Handle<Object> InstantiateUnder(Handle<Object> original, Handle<Transform> parent, bool keepWorldPose) {
    return Instantiate(original, parent, keepWorldPose);
}

// The pose is in world space even under a parent, as it is set after the parent is.
Handle<Object> InstantiateAt(Handle<Object> original, const Vector3& position, const Quaternion& rotation,
                             Handle<Transform> parent) {
    return Instantiate(original, position, rotation, parent);
}

std::vector<Handle<Component>> FindAll(const Class* description) {
    return FindObjectsOfType(RequireClass(description));
}

Handle<Component> FindFirst(const Class* description) {
    // Gathers all matches before taking the first, so it costs as much as `FindAll`.
    const std::vector<Handle<Component>> found = FindAll(description);
    return found.empty() ? nullptr : found.front();
}

void ExtendObject() {
    ClassBuilder<Object> type = Extend<Object>();
    // The defaults stand for the last parameters: `parent` and `keepWorldPose` here, only `parent`
    // in the overload below.
    type.Method("Instantiate", &InstantiateUnder, Scripted).Defaults({nullptr, false});
    type.Method("Instantiate", &InstantiateAt, Scripted).Defaults({nullptr});
    type.Method("Destroy", +[](Handle<Object> object, float delay) { Destroy(object, delay); }, Scripted).Defaults({0});
    type.Method(
            "DestroyImmediate", +[](Handle<Object> object) { DestroyImmediate(object); }, Scripted)
        .Method(
            "DontDestroyOnLoad", +[](Handle<Object> object) { DontDestroyOnLoad(object); }, Scripted)
        .Method("FindObjectOfType", &FindFirst, Scripted)
        .Method("FindObjectsOfType", &FindAll, Scripted)
        .Property("liveCount", &LiveObjectCount, Scripted);
}

}  // namespace

void RegisterTypes() {
    Register<GameObject, Transform, Behaviour, RoutineHandle, ScriptRoutine, Time, Layers, Scene, SceneOperation,
             SceneManager>();
    ExtendObject();
    FrameLoop::AddSceneSteps();
}

}  // namespace brask::scene
