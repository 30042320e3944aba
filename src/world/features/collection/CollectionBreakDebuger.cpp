/*
 * Sets up one relic through CollectionBreakUtil, then passes the mouse position on as a touch in
 * each frame with the primary button held.
 */
#include "world/features/collection/CollectionBreakDebuger.h"

#include "engine/device/Input.h"
#include "world/features/collection/CollectionBreakUtil.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionBreakDebuger::Start() {
    // Done in Start because the stage registers itself in Awake. The empty camera selects the main
    // one.
    CollectionBreakUtil::SetCollection(collection, 0, {});
}

void CollectionBreakDebuger::Update() {
    if (Input::GetMouseButton(0)) {
        // Progress 0 never asks for break-all.
        CollectionBreakUtil::TryBreakCollection(camera, Input::MousePosition(), 0);
    }
}

void CollectionBreakDebuger::Describe(ClassBuilder<CollectionBreakDebuger>& type) {
    type.Field("camera", &CollectionBreakDebuger::camera, Saved | Scripted)
        .Field("collection", &CollectionBreakDebuger::collection, Saved | Scripted);
}

}  // namespace BraskClient::Collection
