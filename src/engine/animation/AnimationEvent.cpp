/*
 * Turns an animation event into method calls that are looked up by name in the class descriptions
 * of components. `SendTo` offers the event to each component of the receiver, `Deliver` finds the
 * method and calls it inside `Guarded`, and `ArgumentFor` picks what the method is given.
 */
#include "engine/animation/AnimationEvent.h"

#include <fmt/core.h>

#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

// Needs a method with at least one parameter, whose type decides. With an `intParameter` of 3 and
// a `floatParameter` of 0.5, a method that takes an integer gets 3 and one that takes a float gets
// 0.5.
Value ArgumentFor(const Member& method, const AnimationEvent& event) {
    const Type& type = *method.call.signature->parameters.front().type;
    if (type.kind == TypeKind::String || type.kind == TypeKind::StringView) {
        return event.stringParameter;
    }
    if (type.IsNumber()) {
        return type.IsInteger() ? Value(event.intParameter) : Value(event.floatParameter);
    }
    return event;
}

/// False when the component has no such method.
bool Deliver(const AnimationEvent& event, Component& component) {
    // One parameter is tried before none, so a class that has both forms gets the call with the
    // argument.
    const Member* method = component.GetClass().FindMethod(event.functionName, 1);
    method = method ? method : component.GetClass().FindMethod(event.functionName, 0);
    if (!method) {
        return false;
    }
    Guarded(event.functionName, [&] {
        if (method->call.signature->parameters.empty()) {
            method->Invoke(&component);
        } else {
            const Value argument = ArgumentFor(*method, event);
            method->Invoke(&component, {&argument, 1});
        }
    });
    return true;
}

}  // namespace

void AnimationEvent::SendTo(GameObject& receiver) const {
    bool isReceived = false;
    for (const Handle<Component> component : receiver.GetComponents<Component>()) {
        // The handle is tested on each turn because an earlier call may have destroyed the
        // component. `|=` does not short-circuit, so the components after the first receiver are
        // called too.
        isReceived |= component && Deliver(*this, *component);
    }
    if (!isReceived) {
        Log::Warning(fmt::format("No component of \"{}\" has a method for the animation event \"{}\".", receiver.Name(),
                                 functionName));
    }
}

void AnimationEvent::Describe(ClassBuilder<AnimationEvent>& type) {
    type.Constructor<>()
        .Field("time", &AnimationEvent::time, Saved | Scripted)
        .Field("functionName", &AnimationEvent::functionName, Saved | Scripted)
        .Field("stringParameter", &AnimationEvent::stringParameter, Saved | Scripted)
        .Field("floatParameter", &AnimationEvent::floatParameter, Saved | Scripted)
        .Field("intParameter", &AnimationEvent::intParameter, Saved | Scripted)
        .Field("animatorClipInfo", &AnimationEvent::animatorClipInfo, Scripted | ReadOnly)
        .Field("animatorStateInfo", &AnimationEvent::animatorStateInfo, Scripted | ReadOnly);
}

}  // namespace engine
