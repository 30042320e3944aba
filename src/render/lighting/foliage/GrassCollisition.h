#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

/// Sits over grass drawn as plain meshes with the shader "Custom/Grass01". At start it gathers those materials below
/// it and the names of the eight character positions that such a shader bends around. Nothing writes the positions:
/// mesh grass does not bend.
class GrassCollisition : public engine::Behaviour {
    BRASK_CLASS(GrassCollisition, engine::Behaviour)

public:
    static constexpr int maxCollisitionPoint = 8;

    /// Adds the shared material of every active mesh renderer here and below that has the grass shader, once each.
    void GetMaterialFromChild();
    void GetMaterialFromMergeScene();

    const std::vector<engine::Handle<engine::Material>>& GrassMaterials() const { return grassMaterials; }
    const std::array<std::string, maxCollisitionPoint>& ParamNames() const { return paramNames; }
    const std::array<int, maxCollisitionPoint>& PropertyIds() const { return propertyID; }

protected:
    void Start() override;

private:
    float rockTime = 3;  ///< Seconds that grass sways after a touch.
    std::vector<engine::Handle<engine::Material>> grassMaterials;
    engine::Handle<engine::GameObject> LocalPlayerGO;
    std::array<std::string, maxCollisitionPoint> paramNames;
    std::array<int, maxCollisitionPoint> propertyID{};
    float timeToLastCollisition = 0;
    engine::Vector3 lastRolePos;
    std::vector<engine::Vector4> collisitionPoints;
};
