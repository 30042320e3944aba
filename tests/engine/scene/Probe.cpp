/*
 * Creates probes and records their callbacks in the string that they share, then gives the test's
 * hook its turn.
 */
#include "tests/engine/scene/Probe.h"

using namespace engine;

namespace test {

Handle<Probe> Probe::Create(std::string name, Handle<Probe> parent) {
    const Handle<GameObject> object = GameObject::Create(std::move(name));
    // Comes before the component is added, so a probe under an inactive parent does not wake while
    // it is being created.
    object->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr);
    return object->AddComponent<Probe>();
}

void Probe::Note(std::string_view callback) {
    // Noted before the hook runs, so a callback whose hook throws or destroys the probe is still
    // on record.
    s_calls.append(Name()).append(".").append(callback).append(" ");
    if (s_during) {
        s_during(*this, callback);
    }
}

void Probe::Link::Describe(ClassBuilder<Link>& type) {
    type.Field("target", &Link::target, Saved).Field("more", &Link::more, Saved);
}

void Probe::Describe(ClassBuilder<Probe>& type) {
    type.Field("links", &Probe::links, Saved)
        .Field("byName", &Probe::byName, Saved)
        .Method("Note", &Probe::Note, ByName)
        .Method("Tick", &Probe::Tick, ByName);
}

}  // namespace test
