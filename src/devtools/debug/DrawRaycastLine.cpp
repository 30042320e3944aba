/*
 * Keeps one shared debug ray that other code sets through static calls. Init creates the hidden
 * component if the static handle is empty, then passes the ray to SetData, which stores it and
 * enables the component. From then on Update casts the stored ray anew each time, so the line
 * follows colliders that move.
 */
#include "devtools/debug/DrawRaycastLine.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"

namespace BraskClient {

using namespace engine;

void DrawRaycastLine::Init(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           const Color& color) {
    if (!line) {
        const Handle<GameObject> object = GameObject::Create("DrawRaycastLine");
        object->SetHideFlags(HideFlags::HideAndDontSave);
        line = object->AddComponent<DrawRaycastLine>();
    }
    // Runs for a new and an existing instance alike, so a later Init replaces the ray and also
    // undoes an earlier SetEnable(false).
    line->SetData(origin, direction, maxDistance, layerMask, color);
}

void DrawRaycastLine::SetEnable(bool enable) {
    if (line) {
        line->SetEnabled(enable);
    }
}

void DrawRaycastLine::SetData(const Vector3& origin_, const Vector3& direction_, float maxDistance_, int layerMask_,
                              const Color& color_) {
    origin = origin_;
    direction = direction_;
    maxDistance = maxDistance_;
    layerMask = layerMask_;
    color = color_;
    SetEnabled(true);
}

void DrawRaycastLine::Update() {
    RaycastHit hit;
    if (Physics::Raycast(origin, direction, hit, maxDistance, layerMask)) {
        DebugLines::Add(origin, hit.point, color);
    } else {
        // Normalizing keeps the length independent of the direction's own: from the origin,
        // direction (0, 0, 2) with maxDistance 10 ends at (0, 0, 10), not at (0, 0, 20).
        DebugLines::Add(origin, origin + direction.Normalized() * maxDistance, color);
    }
}

void DrawRaycastLine::Describe(ClassBuilder<DrawRaycastLine>& type) {
    // The handle is static, so it is passed as a plain pointer, and it is scripted but not saved,
    // unlike the ray's own values.
    type.Field("line", &line, Scripted)
        .Field("origin", &DrawRaycastLine::origin, Saved | Scripted)
        .Field("direction", &DrawRaycastLine::direction, Saved | Scripted)
        .Field("maxDistance", &DrawRaycastLine::maxDistance, Saved | Scripted)
        .Field("layerMask", &DrawRaycastLine::layerMask, Saved | Scripted)
        .Field("color", &DrawRaycastLine::color, Saved | Scripted)
        .Method("Init", &DrawRaycastLine::Init, Scripted)
        .Method("SetEnable", &DrawRaycastLine::SetEnable, Scripted)
        .Method("SetData", &DrawRaycastLine::SetData, Scripted);
}

}  // namespace BraskClient
