#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "render/pipeline/HVPipelineAsset.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/Stage.h"

namespace test {

/// A `Stage` that is drawn by the game's pipeline, with all of shaders/game packed as "Shaders/". The asset has a new
/// asset's values, so the camera draws straight to the window. There is no light of any kind until a test adds it.
class PipelineStage : public Stage {
public:
    // The layers that the pipeline knows by name.
    static constexpr int kFarViewItem = 20;
    static constexpr int kUIScene = 21;
    static constexpr int kScreenShadowReceiver = 22;

    explicit PipelineStage(int width = 64, int height = 64);

    /// What is changed through the result counts from the next frame on.
    Halvar::SRP::HVPipelineAsset& EditAsset();
    PackedContent& Content() { return m_content; }

    /// By its path below shaders/game: "scene/Lit.shader".
    engine::Material& NewMaterial(std::string_view shader);
    /// Rough, and no metal. Facing a white sun of intensity 1, it shows `color` and a sheen of a few steps.
    engine::Material& Lit(const engine::Color& color);
    /// Makes the camera a perspective one.
    void LookAt(const engine::Vector3& from, const engine::Vector3& to) const;
    /// What the camera shows at a place in the world.
    engine::Color PixelAt(const engine::Vector3& place) const;

    /// White, of intensity 1.
    static engine::Light& AddSun(const engine::Vector3& direction,
                                 engine::LightShadows shadows = engine::LightShadows::None);
    static engine::MeshRenderer& AddShape(engine::PrimitiveType shape, const engine::Vector3& position,
                                          const engine::Vector3& scale, engine::Material& material);
    /// Its top is at height 0. It casts no shadow.
    static engine::MeshRenderer& AddGround(engine::Material& material, float size = 400);

private:
    PackedContent m_content;
    engine::Handle<Halvar::SRP::HVPipelineAsset> m_asset;
};

}  // namespace test
