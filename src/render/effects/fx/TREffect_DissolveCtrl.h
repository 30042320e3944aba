#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Material;
class Shader;
class SkinnedMeshRenderer;
class Texture2D;
}  // namespace engine

/// Dissolves a skinned model: when `m_testTrigger` is set, every material of the model's renderer is replaced by a
/// dissolve material that keeps its properties, `m_Dissolve` reaches them each frame, and once `m_testTrigger_2nd` is
/// cleared the earlier materials come back and the component's object is destroyed. The switches are set by the
/// template or an animation.
class TREffect_DissolveCtrl : public engine::Behaviour {
    BRASK_CLASS(TREffect_DissolveCtrl, engine::Behaviour)

public:
    void Init();
    void OnDissolveStart();
    void OnDissolveEnd();
    void UpdateDissolveValue();

    engine::Handle<engine::Texture2D> m_DissolveMap;
    engine::Handle<engine::Texture2D> m_DissolveMask;
    float m_Dissolve = 0;
    float m_Edge = 0;
    engine::Color m_EdgeColor = engine::Color::White();
    float m_EdgeColorScale = 1;
    engine::Handle<engine::Shader> m_DissolveShader;
    engine::Handle<engine::SkinnedMeshRenderer> m_MeshRender;
    engine::ShaderName m_SPI_DissolveMap;
    engine::ShaderName m_SPI_DissolveMask;
    engine::ShaderName m_SPI_Dissolve;
    engine::ShaderName m_SPI_EdgeWidth;
    engine::ShaderName m_SPI_EdgeColor;
    engine::ShaderName m_SPI_EdgeColorScale;
    bool m_testTrigger = false;
    bool m_testTrigger_2nd = false;
    /// The renderer's materials before the swap; empty while no dissolve runs.
    std::vector<engine::Handle<engine::Material>> m_originMaterials;

protected:
    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;

private:
    void DestroyDissolveMaterials();

    std::vector<engine::Handle<engine::Material>> m_dissolveMaterials;
};
