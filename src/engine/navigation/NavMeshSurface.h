#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavigationBake.h"
#include "engine/navigation/NavigationMap.h"
#include "engine/scene/Component.h"

namespace engine {

/// A baked navigation map, as an asset.
class NavMeshData : public Object {
    BRASK_CLASS(NavMeshData, Object)

public:
    std::shared_ptr<NavigationMap> map;
};

/// Has the packer bake its scene's solid colliders into a map, and offers that to `NavMesh` while it is enabled.
/// The map lies in world space, wherever the surface stands.
class NavMeshSurface : public Component {
    BRASK_CLASS(NavMeshSurface, Component)

public:
    static std::span<const Handle<NavMeshSurface>> Enabled();

    /// Null without data.
    NavigationMap* Map() const { return data ? data->map.get() : nullptr; }

    NavigationSettings settings;
    /// Of the areas from 3 on.
    std::vector<std::string> areaNames;
    Handle<NavMeshData> data;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Tells the bake what the colliders of its own object are.
class NavMeshModifier : public Component {
    BRASK_CLASS(NavMeshModifier, Component)

private:
    int m_area = 0;
    bool m_ignore = false;
};

}  // namespace engine
