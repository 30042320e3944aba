#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace PostProcessing {

/// Blends textures for the volumes. What it gives lasts until the end of the next frame; targets that a frame did not
/// use again are destroyed then.
class TextureLerper {
public:
    static TextureLerper& instance();

    /// Without a shader, blending snaps to the nearer end.
    void SetShader(engine::Handle<engine::Shader> shader) { m_Shader = shader; }
    void BeginFrame() {}
    void EndFrame();
    engine::Handle<engine::Texture> Lerp(engine::Handle<engine::Texture> from, engine::Handle<engine::Texture> to,
                                         float t);
    engine::Handle<engine::Texture> Lerp(engine::Handle<engine::Texture> from, const engine::Color& to, float t);
    void Clear();

private:
    engine::Handle<engine::RenderTexture> Get(const engine::Texture& like);
    engine::Handle<engine::Texture> Draw(engine::Handle<engine::Texture> from, engine::Handle<engine::Texture> to,
                                         const engine::Color& color, float t);

    engine::Handle<engine::Shader> m_Shader;
    engine::Handle<engine::Material> m_Material;
    std::vector<engine::Handle<engine::RenderTexture>> m_Recycled;
    std::vector<engine::Handle<engine::RenderTexture>> m_Actives;
};

}  // namespace PostProcessing
