#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

class NavigationMap;

/// Lets paths of the navigation map under its start step from that start to its end, over ground that does not join
/// them (a gap to jump, a ladder, a door). It reads both ends when it is switched on, and again when told; until
/// then a moved end leaves the link where it was. It belongs to the map of the first enabled surface that has ground
/// near its start.
class OffMeshLink : public Component {
    BRASK_CLASS(OffMeshLink, Component)

public:
    Handle<Transform> startTransform;
    Handle<Transform> endTransform;
    /// How far from the ground each end may be.
    float radius = 0.5f;
    bool biDirectional = true;

    /// Reads the ends again, and moves the link to them.
    void UpdatePositions();
    /// Whether a map holds the link.
    bool IsActivated() const { return m_map != nullptr; }

protected:
    void OnEnable() override { UpdatePositions(); }
    void OnDisable() override { Remove(); }

private:
    void Remove();

    NavigationMap* m_map = nullptr;  ///< Kept alive by its surface's data, which the link drops when it goes.
    Handle<Object> m_mapOwner;
    uint32_t m_link = 0;
};

}  // namespace engine
