#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Projector.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/scene/Behaviour.h"
#include "render/pipeline/HVPassEvents.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace BraskEngine {

/// Draws the projector beside it, whose own drawing this pipeline lacks. Each frame it culls the scene against the
/// projector's frustum for the cameras that show it, and redraws the opaque objects in it with a copy of the
/// projector's material, after the camera's opaque pass. A stencil material, when set, first marks where the projection
/// may land.
class MWProjectorForSRP : public engine::Behaviour {
    BRASK_CLASS(MWProjectorForSRP, engine::Behaviour)

public:
    static constexpr Halvar::SRP::RenderPassEvent RENDER_PASS_EVENT =
        Halvar::SRP::RenderPassEvent::AfterRenderingOpaques;
    static constexpr std::string_view PROJECTOR_SHADER_KEYWORD = "MW_PROJECTOR_FOR_SRP";
    /// Near, left, top, right, bottom and far, two each, over the corners in their order.
    static constexpr std::array<int, 36> s_frustumTriangles = {0, 1, 2, 2, 1, 3, 0, 4, 1, 1, 4, 5, 1, 5, 3, 3, 5, 7,
                                                               3, 7, 2, 2, 7, 6, 2, 6, 0, 0, 6, 4, 6, 7, 4, 4, 7, 5};

    /// Empty: the main camera alone.
    const std::vector<engine::Handle<engine::Camera>>& cameras() const { return m_cameras; }
    int stencilRef() const { return m_stencilRef; }
    void SetStencilRef(int value) { m_stencilRef = value; }
    int stencilMask() const { return m_stencilMask; }
    void SetStencilMask(int value) { m_stencilMask = value; }
    engine::Handle<engine::Material> stencilPassMaterial() const { return m_stencilPass; }
    void SetStencilPassMaterial(engine::Handle<engine::Material> material) { m_stencilPass = material; }
    bool useStencilTest() const { return m_stencilPass != nullptr; }

    /// From the world to the projector's texture coordinates in x and y, over w, and its depth from 0 to 1 in z.
    engine::Matrix4x4 uvProjectionMatrix() const;
    engine::Vector3 projectorDir() const;
    /// Rebuilds the corners and the mesh from the projector's current frustum.
    void UpdateFrustum();

    bool StartCullingIfVisible(engine::RenderContext& context, engine::Handle<engine::Camera> camera);
    static void AddProjector(engine::Handle<MWProjectorForSRP> projector, engine::Handle<engine::Camera> camera);
    void Render(engine::RenderContext& context, engine::Handle<engine::Camera> camera, bool enableDynamicBatching,
                bool enableInstancing);

    std::vector<engine::Handle<engine::Camera>> m_cameras;
    engine::Handle<engine::Material> m_stencilPass;
    int m_stencilRef = 1;
    int m_stencilMask = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TemporaryData {
        std::array<engine::Vector3, 8> m_vertices;  ///< In the world.
        std::vector<engine::Plane> m_clipPlanes;
    };

    /// The cull of one camera in this frame. The memory stays for the next.
    struct CameraCull {
        engine::Handle<engine::Camera> camera;
        engine::CullResults results;
    };

    void OnBeginFrameRendering(engine::RenderContext& context, std::span<const engine::Handle<engine::Camera>> cameras);
    bool Qualifies(engine::Handle<engine::Camera> camera) const;
    const engine::CullResults* CullFor(engine::Handle<engine::Camera> camera) const;
    engine::CullResults& NewCull(engine::Handle<engine::Camera> camera);

    static inline engine::ShaderName s_shaderPropIdStencilRef;
    static inline engine::ShaderName s_shaderPropIdStencilMask;
    static inline engine::ShaderName s_shaderPropIdWorldToProjector;
    static inline engine::ShaderName s_shaderPropIdWorldProjectDir;

    std::vector<engine::ShaderName> m_shaderTagIdList;
    std::optional<std::array<engine::Vector3, 8>> m_frustumVertices;  ///< In the projector's space.
    engine::Handle<engine::Mesh> m_meshFrustum;
    engine::Handle<engine::Projector> m_projector;
    std::vector<CameraCull> m_cullingResults;
    size_t m_cullCount = 0;  ///< Of `m_cullingResults`, those of this frame.
    std::unique_ptr<TemporaryData> m_temporaryData;
    std::unique_ptr<engine::CommandBuffer> m_stencilPassCommands;
    std::unique_ptr<engine::MaterialPropertyBlock> m_stencilProperties;
    engine::Handle<engine::Material> m_copiedProjectorMaterial;
};

}  // namespace BraskEngine
