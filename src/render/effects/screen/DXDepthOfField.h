#pragma once

#include "engine/graphics/Camera.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// A camera image effect of depth of field: a half-size copy blurred in rounds that grow, mixed into the picture by
/// the distance from the focus. It makes its material when first needed, and frees it when disabled.
class DXDepthOfField : public engine::Behaviour, public engine::ICameraImageEffect {
    BRASK_CLASS(DXDepthOfField, engine::Behaviour)

public:
    static constexpr int kBlurPass = 1;
    static constexpr int kCompositePass = 2;

    void OnRenderImage(engine::Handle<engine::RenderTexture> source,
                       engine::Handle<engine::RenderTexture> destination) override;

    engine::Handle<engine::Shader> shader;
    float m_focusDistance = 10;
    float m_aperture = 2;
    int m_blurTimes = 3;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Material> GetMaterial();

    engine::Handle<engine::Material> m_material;
    engine::Handle<engine::Camera> m_camera;
    bool m_isInited = false;
};
