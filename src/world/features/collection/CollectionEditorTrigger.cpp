/*
 * Gathers the trigger contacts of one piece while `Detect` runs, floor contact as a flag and
 * neighbours as ids.
 */
#include "world/features/collection/CollectionEditorTrigger.h"

#include "engine/physics/Collider.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionEditorTrigger::OnTriggerEnter(Collider& other) {
    GameObject* touched = other.GetGameObject();
    if (floor && touched == floor.Get()) {
        info.isConnect2Floor = true;
    } else if (const Handle<CollectionEditorTrigger> neighbour = touched->GetComponent<CollectionEditorTrigger>()) {
        // Relies on `DoEditorInit` having given the neighbour its `info` before contacts begin.
        // The set drops repeated contacts with the same piece.
        m_ids.insert(neighbour->info.id);
    }
}

void CollectionEditorTrigger::Describe(ClassBuilder<CollectionEditorTrigger>& type) {
    type.Field("info", &CollectionEditorTrigger::info, Saved | Scripted)
        .Field("floor", &CollectionEditorTrigger::floor, Saved | Scripted)
        .Method("OnStart", &CollectionEditorTrigger::OnStart, Scripted)
        .Method("OnEnd", &CollectionEditorTrigger::OnEnd, Scripted);
}

}  // namespace BraskClient::Collection
