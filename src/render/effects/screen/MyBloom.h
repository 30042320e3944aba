#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// A camera image effect of glow at a quarter of the screen's size. Its two quarter-size textures are made at the
/// first picture, keep that size, and are freed with the component, as is its material.
class MyBloom : public engine::Behaviour, public engine::ICameraImageEffect {
    BRASK_CLASS(MyBloom, engine::Behaviour)

public:
    static constexpr int kCompositePass = 0;
    static constexpr int kBrightPass = 2;
    static constexpr int kBlurAcrossPass = 3;
    static constexpr int kBlurDownPass = 4;

    void OnRenderImage(engine::Handle<engine::RenderTexture> source,
                       engine::Handle<engine::RenderTexture> destination) override;

    engine::RenderTextureFormat rtFormat = engine::RenderTextureFormat::Default;
    float intensity = 0.3f;
    float Bloom = 0.4f;
    float Threshold = 0.8f;
    float blurSpread = 1;
    engine::Handle<engine::Shader> _shader;
    bool debug = false;

    engine::Handle<engine::RenderTexture> GlowTexture() const { return tempRtLowA; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RenderTexture> tempRtLowA;
    engine::Handle<engine::RenderTexture> tempRtLowB;
    engine::Handle<engine::Material> _mat;
};
