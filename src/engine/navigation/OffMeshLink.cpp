/*
 * Keeps at most one link in a navigation map, running between two transforms. Switching on and
 * `UpdatePositions` take the same path: a link already held is moved, and if that fails it is
 * dropped and added anew to the first enabled surface whose map has ground near the start. Where
 * no map has, the component stays inactive until it is told again.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Transform.h"

namespace engine {

void OffMeshLink::UpdatePositions() {
    if (!startTransform || !endTransform) {
        Remove();
        return;
    }
    const Vector3 start = startTransform->Position();
    const Vector3 end = endTransform->Position();
    // `m_map` is a bare pointer, so its owner's handle is tested before the map is touched.
    if (m_map && m_mapOwner && m_map->MoveLink(m_link, start, end)) {
        return;
    }
    Remove();
    for (const Handle<NavMeshSurface> surface : NavMeshSurface::Enabled()) {
        NavigationMap* map = surface ? surface->Map() : nullptr;
        if (map && map->Nearest(start, NavMesh::kReach, {})) {
            m_map = map;
            m_mapOwner = surface->data;
            m_link = map->AddLink(start, end, radius, biDirectional);
            return;
        }
    }
}

void OffMeshLink::Remove() {
    if (m_map && m_mapOwner) {
        m_map->RemoveLink(m_link);
    }
    m_map = nullptr;
    m_mapOwner = {};
    m_link = 0;
}

void OffMeshLink::Describe(ClassBuilder<OffMeshLink>& type) {
    type.Field("startTransform", &OffMeshLink::startTransform, Saved | Scripted)
        .Field("endTransform", &OffMeshLink::endTransform, Saved | Scripted)
        .Field("radius", &OffMeshLink::radius, Saved | Scripted)
        .Field("biDirectional", &OffMeshLink::biDirectional, Saved | Scripted)
        .Property("activated", &OffMeshLink::IsActivated, Scripted)
        .Method("UpdatePositions", &OffMeshLink::UpdatePositions, Scripted);
}

}  // namespace engine
