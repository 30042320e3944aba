#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Projector.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Halvar::SRP {

/// A projected shadow for one object. A light camera on this object sees what the projector beside it covers, and
/// draws the models of the layer "ModelRTT" with `shadowReplacer` into "_ShadowProjectorMap", which the projector's
/// material throws onto the scene. The projector itself skips that layer.
class MWShadowProjector : public engine::Behaviour {
    BRASK_CLASS(MWShadowProjector, engine::Behaviour)

public:
    static constexpr std::string_view kCasterLayer = "ModelRTT";

    /// Makes the light camera when there is none, and copies the projector's frustum into it.
    void CheckObjects();
    void FixedLightCameraByProjector();
    /// Fits the light camera and the projector around `targetObject`'s renderers, with `boundsOffset` to spare.
    void CalculateProjectorSetting();

    engine::Handle<engine::Camera> LightCamera() const { return _lightCamera; }

    engine::Handle<engine::Material> shadowReplacer;
    engine::Vector2 m_RtSize;  ///< Of the map, truncated to whole texels.
    engine::Handle<engine::BoxCollider> _boundsCollider;
    float boundsOffset = 1;
    engine::Handle<engine::Transform> targetObject;

protected:
    void OnEnable() override { CheckObjects(); }
    void Start() override { CheckObjects(); }

private:
    engine::Handle<engine::Projector> _projector;
    engine::Handle<engine::Camera> _lightCamera;
    std::vector<engine::Handle<engine::Renderer>> _shadowCasterList;
};

}  // namespace Halvar::SRP
