/*
 * Joins the world bounds of an object's renderers into one box, either at start or when asked. The
 * result is not saved, so a `Static` member has to be measured again in each run.
 */
#include "world/streaming/sectors/SectorMember.h"

#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

void SectorMember::ForceUpdate(bool updateChildren) {
    TotalBounds = Bounds(GetTransform()->Position(), Vector3::Zero());
    // The first renderer replaces the starting box instead of widening it. With the object at 0
    // and one renderer from 10 to 12, the result is 10 to 12; widening would give 0 to 12.
    bool first = true;
    const auto take = [&](const Handle<Renderer> renderer) {
        const Bounds bounds = renderer->GetBounds();
        if (first) {
            TotalBounds = bounds;
            first = false;
        } else {
            TotalBounds.Encapsulate(bounds);
        }
    };
    if (updateChildren) {
        for (const Handle<Renderer> renderer : GetGameObject()->GetComponentsInChildren<Renderer>()) {
            take(renderer);
        }
    } else if (const Handle<Renderer> renderer = GetComponent<Renderer>()) {
        take(renderer);
    }
}

void SectorMember::Start() {
    if (BoundsUpdateMode == BoundsUpdateModes::Start) {
        ForceUpdate(true);
    }
}

void SectorMember::Describe(ClassBuilder<SectorMember>& type) {
    BRASK_ENUM(BoundsUpdateModes, Start, Static);
    type.Field("BoundsUpdateMode", &SectorMember::BoundsUpdateMode, Saved | Scripted)
        .Field("TotalBounds", &SectorMember::TotalBounds, Scripted)
        .Method("ForceUpdate", &SectorMember::ForceUpdate, Scripted);
}
