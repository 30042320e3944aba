/*
 * Casts a ray from the mouse position each frame and removes the box pieces around the point it
 * finds. A removed piece that carries an id is first reported to the current detector, whose next
 * search then shows what has lost its support.
 */
#include "world/features/collection/CollectionEditorTouchDestroy.h"

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "world/features/collection/CollectionBoxBreaker.h"
#include "world/features/collection/CollectionConnectionDetect.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionEditorTouchDestroy::Update() {
    const Handle<CollectionConnectionDetect> detector = CollectionConnectionDetect::Instance;
    // A detector with its search off stops the tool, but having no detector does not: pieces are
    // then removed without being marked.
    if (detector && !detector->isCheckConnection) {
        return;
    }
    const Handle<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    const std::optional<Vector3> point =
        CollectionBoxBreaker::TouchPoint(camera->ScreenPointToRay(Input::MousePosition()), detectedRadial, layerMask);
    if (!point) {
        return;
    }
    for (const Handle<Collider> collider : Physics::OverlapSphere(*point, detectedRadial, layerMask)) {
        // A collider can be empty by now if an earlier turn destroyed the object it belonged to.
        if (!collider || !collider->GetGameObject()->Name().starts_with(CollectionBoxBreaker::kPiecePrefix)) {
            continue;
        }
        if (detector) {
            // The id is read off the piece, so this has to come before the destruction.
            if (const Handle<CollectionDebrisRuntimeInfo> piece =
                    collider->GetGameObject()->GetComponent<CollectionDebrisRuntimeInfo>()) {
                detector->OnBreakDestroy(piece->id);
            }
        }
        DestroyImmediate(collider->GetGameObject());
    }
}

void CollectionEditorTouchDestroy::Describe(ClassBuilder<CollectionEditorTouchDestroy>& type) {
    type.Field("detectedRadial", &CollectionEditorTouchDestroy::detectedRadial, Saved | Scripted)
        .Field("layerMask", &CollectionEditorTouchDestroy::layerMask, Saved | Scripted);
}

}  // namespace BraskClient::Collection
