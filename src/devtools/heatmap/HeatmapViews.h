#pragma once

#include "devtools/heatmap/HeatmapBase.h"
#include "engine/base/OrderedMap.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"

#include <string>
#include <vector>

namespace Morwen::LOD {
class MWLODGroupManager;
}

namespace MorwenKit::MorwenTools {

/// The normal view: nothing is changed.
class HeatmapNone : public HeatmapBase {
    BRASK_CLASS(HeatmapNone, HeatmapBase)

public:
    explicit HeatmapNone(engine::Handle<engine::Camera> viewCamera);

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_None; }
    void Enable() override;
    void DrawCustomUI() override;
};

/// Colours the renderers of levels 0 and 1 of every level-of-detail group by their level, with the legend of
/// `HeatmapUI::colorLODs`. The coloured copies of the materials are made once and kept for later switches.
class HeatmapLODColoration : public HeatmapBase {
    BRASK_CLASS(HeatmapLODColoration, HeatmapBase)

public:
    static constexpr const char* kShaderName = "MorwenKit/Heatmap/LODColoration/StandardShader";

    explicit HeatmapLODColoration(engine::Handle<engine::Camera> viewCamera) : HeatmapBase(viewCamera) {}

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_LODColoration; }
    void Enable() override;
    void Disable() override;
    void DrawCustomUI() override;
    void DrawColorSample(const engine::Rect& rect) override;

    /// The scene's level-of-detail manager on "[MWLODGroupManager]", made when there is none.
    static engine::Handle<Morwen::LOD::MWLODGroupManager> GetLODGroupManager();

private:
    struct Replacement {
        int level = 0;
        engine::Handle<engine::Material> source;
        engine::Handle<engine::Material> copy;
    };

    void ReplaceMaterials();
    void ReplaceRenderer(engine::Handle<engine::Renderer> renderer, int level);
    void RestoreMaterials();
    static engine::Handle<engine::Material> ReplacementOf(int level, engine::Handle<engine::Material> source);

    static inline std::vector<Replacement> s_replacements;  ///< For the rest of the process.
    static inline engine::Handle<engine::Shader> s_shader;
    engine::OrderedMap<engine::Handle<engine::Renderer>, std::vector<engine::Handle<engine::Material>>> m_backup;
};

/// Gives every material of the loaded scenes' renderers the view's shader, and their own back on `Disable`. The
/// materials changed are the shared ones, so every user of a material shows the view.
class HeatmapShaderReplacement : public HeatmapBase {
    BRASK_CLASS(HeatmapShaderReplacement, HeatmapBase)

public:
    HeatmapShaderReplacement(engine::Handle<engine::Camera> viewCamera, std::string shaderName);

protected:
    /// Nothing changes when the shader cannot be found.
    void ReplaceShaders();
    void RestoreShaders();

    std::string m_shaderName;
    engine::Handle<engine::Shader> m_shader;

private:
    engine::OrderedMap<engine::Handle<engine::Material>, engine::Handle<engine::Shader>> m_backup;
};

/// Each pixel is as bright as the number of surfaces drawn over it.
class HeatmapOverDraw : public HeatmapShaderReplacement {
    BRASK_CLASS(HeatmapOverDraw, HeatmapShaderReplacement)

public:
    static constexpr const char* kShaderName = "MorwenKit/Heatmap/OverDraw";

    explicit HeatmapOverDraw(engine::Handle<engine::Camera> viewCamera);

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_OverDraw; }
    void Enable() override;
    void Disable() override;
};

/// Tints each texel by the mip level it is drawn from: blue where a texture is magnified, through white at level 2,
/// to red at level 5.
class HeatmapMipmaps : public HeatmapShaderReplacement {
    BRASK_CLASS(HeatmapMipmaps, HeatmapShaderReplacement)

public:
    static constexpr const char* kShaderName = "MorwenKit/Heatmap/Mipmaps";
    static constexpr const char* kTextureName = "_SceneViewMipcolorsTexture";

    explicit HeatmapMipmaps(engine::Handle<engine::Camera> viewCamera);

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_Mipmaps; }
    void Enable() override;
    void Disable() override;

    engine::Handle<engine::Texture2D> MipColorTexture() const { return m_mipColorTexture; }

private:
    void CreateMipColorTexture();

    engine::Handle<engine::Texture2D> m_mipColorTexture;
};

/// Keeps the vertex shader at hand; it changes nothing.
class HeatmapDrawVertex : public HeatmapBase {
    BRASK_CLASS(HeatmapDrawVertex, HeatmapBase)

public:
    static constexpr const char* kShaderName = "MorwenKit/Heatmap/ShaderDrawVertex";

    explicit HeatmapDrawVertex(engine::Handle<engine::Camera> viewCamera) : HeatmapBase(viewCamera) {}

    HeatmapViewMode GetViewModel() override { return HeatmapViewMode::HMVM_DrawVertex; }
    void Enable() override;

private:
    engine::Handle<engine::Shader> m_shader;
};

}  // namespace MorwenKit::MorwenTools
