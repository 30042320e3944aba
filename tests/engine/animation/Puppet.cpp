/*
 * Builds the puppet on which the animation tests run, and records what reaches it. The fixture
 * registers the two script classes and adds three clips and a prefab; `Spawn` then adds the test's
 * controller, creates the object and starts the controller on it. State callbacks and animation
 * events end up as lines in the `Witness` on that object, where a test reads them in order.
 */
#include "tests/engine/animation/Puppet.h"

#include <fmt/core.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"

namespace test {

using namespace engine;

void Witness::Note(std::string line) {
    m_lines.push_back(std::move(line));
    // The line is stored first, so a reaction already finds it. A reaction that steps the animator
    // can cause further callbacks and so come back in here before it returns.
    if (reaction) {
        reaction();
    }
}

void Witness::TakeInt(int number) {
    Note(fmt::format("int {}", number));
}

void Witness::TakeFloat(float number) {
    Note(fmt::format("float {}", number));
}

void Witness::TakeEvent(const AnimationEvent& event) {
    Note(fmt::format("{} at weight {}", event.animatorClipInfo.clip->Name(), event.animatorClipInfo.weight));
}

void Witness::Describe(ClassBuilder<Witness>& type) {
    type.Field("tint", &Witness::tint, ByName)
        .Field("count", &Witness::count, ByName)
        .Method("Note", &Witness::Note, ByName)
        .Method("Ping", &Witness::Ping, ByName)
        .Method("TakeInt", &Witness::TakeInt, ByName)
        .Method("TakeFloat", &Witness::TakeFloat, ByName)
        .Method("TakeEvent", &Witness::TakeEvent, ByName);
}

void StateWitness::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    // The `Witness` has to sit on the same object as the animator, as it does in the puppet's
    // prefab.
    animator.GetComponent<Witness>()->Note("+" + label);
}

void StateWitness::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    animator.GetComponent<Witness>()->Note("-" + label);
}

void StateWitness::Describe(ClassBuilder<StateWitness>& type) {
    type.Field("label", &StateWitness::label, Saved);
}

Puppet::Puppet() {
    // The classes must be known by name before content that names them is loaded: the prefab holds
    // a `Witness`, and controllers may list a `StateWitness`.
    Register<Witness, StateWitness>();
    // Each key is a time followed by x, y and z. Bend has a single key at time 0, from which no
    // length follows, so it states its duration.
    content
        .Add("Slide.anim", R"({"wrapMode": "Loop", "bones": {
            "Arm": {"position": [[0, 0, 1, 0], [1, 4, 1, 0]]}, "Leg": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}}})")
        .Add("Lift.anim", R"({"bones": {
            "Arm": {"position": [[0, 0, 10, 0], [2, 0, 20, 0]]}, "Leg": {"position": [[0, 0, 10, 0], [2, 0, 20, 0]]}}})")
        .Add("Bend.anim", R"({"duration": 1, "bones": {"Arm": {"rotation": [[0, 0, 0, 90]]}}})")
        .Add("Puppet.prefab", R"({"components": {"Witness": {}, "Animator": {}}, "children": [
            {"name": "Arm", "position": [0, 1, 0], "children": [{"name": "Hand", "position": [1, 0, 0]}]},
            {"name": "Leg"}]})");
}

Animator& Puppet::Spawn(std::string_view controller) {
    // The controller must be added before it can be loaded below. The prefab's animator names
    // none, so nothing runs until it is set. The returned reference is good only while `root`
    // exists.
    content.Add("Puppet.controller", controller);
    root = Instantiate(&content.Load<GameObject>("Puppet.prefab"));
    witness = root->GetComponent<Witness>();
    Animator& animator = *root->GetComponent<Animator>();
    animator.SetController(&content.Load<AnimatorController>("Puppet.controller"));
    return animator;
}

bool Puppet::IsIn(std::string_view state, int layer) const {
    // During a fade the current state is still the one being left; the one being entered counts
    // only once the fade is over.
    return root->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

void Puppet::RunFrames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::RunFrame(seconds);
    }
}

}  // namespace test
