/*
 * Makes references to events, states, switches and parameters in code, where content would
 * otherwise supply them. Each function creates an engine object that carries the name and hands it
 * to a wrapper through SetObjectReference. States and switches also need their group, which
 * GroupValue adds.
 */
#include "tests/audio/support/Refs.h"

namespace test {

namespace {

// Builds a value that knows its group. For the group "Area" and the value "Town" it returns an
// object named "Town" whose GroupReference is an object named "Area". Two calls with the same
// names give separate objects that agree in their names alone.
template <class Reference, class GroupReference>
engine::Handle<Reference> GroupValue(const std::string& group, const std::string& value) {
    auto groupReference = engine::CreateObject<GroupReference>();
    groupReference->objectName = group;
    auto reference = engine::CreateObject<Reference>();
    reference->objectName = value;
    reference->GroupReference = groupReference;
    return reference;
}

}  // namespace

std::shared_ptr<Orvane::Refs::AudioEventExt> EventRef(const std::string& name, bool stopOnDisable, float fadeOutTime) {
    auto reference = engine::CreateObject<OrvaneEventReference>();
    reference->objectName = name;
    auto event = std::make_shared<Orvane::Refs::AudioEventExt>();
    event->SetObjectReference(reference);
    // These two are settings of the wrapper, not of the named object, so two references to one
    // event can stop in different ways.
    event->StopOnDisable = stopOnDisable;
    event->FadeOutTime = fadeOutTime;
    return event;
}

std::shared_ptr<Orvane::Refs::StateExt> StateRef(const std::string& group, const std::string& state,
                                                 bool resetOnDisable) {
    auto ref = std::make_shared<Orvane::Refs::StateExt>();
    ref->SetObjectReference(GroupValue<OrvaneStateReference, OrvaneStateGroupReference>(group, state));
    ref->ResetOnDisable = resetOnDisable;
    return ref;
}

std::shared_ptr<Orvane::Refs::Switch> SwitchRef(const std::string& group, const std::string& value) {
    auto ref = std::make_shared<Orvane::Refs::Switch>();
    ref->SetObjectReference(GroupValue<OrvaneSwitchReference, OrvaneSwitchGroupReference>(group, value));
    return ref;
}

std::shared_ptr<Orvane::Refs::RTPC> ParameterRef(const std::string& name) {
    auto reference = engine::CreateObject<OrvaneRtpcReference>();
    reference->objectName = name;
    auto ref = std::make_shared<Orvane::Refs::RTPC>();
    ref->SetObjectReference(reference);
    return ref;
}

}  // namespace test
