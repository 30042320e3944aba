#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

/// Shows a model through walls as a coloured rim while enabled, by switching on the x-ray pass of its character
/// materials. The materials are gathered once, at the first enable or start; later ones are not picked up.
class XRayEffect : public engine::Behaviour {
    BRASK_CLASS(XRayEffect, engine::Behaviour)

public:
    static bool IsSupportXRay(const engine::Material* material);
    static bool IsHair(const engine::Material* material);

    void InitMaterials();
    void UpdateXRay(bool enableXRay);
    /// Writes the colour, power and intensity into the materials again, for callers that changed them.
    void RefreshMaterialProperty();

    engine::Color m_xrayColor = {0, 0, 1, 1};
    float m_xrayPower = 3;
    float m_xrayIntensity = 10;
    std::vector<engine::Handle<engine::Material>> m_rendererMaterials;
    bool m_materialInited = false;

protected:
    void Start() override { InitMaterials(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WriteProperties(engine::Material& material) const;
};
