#pragma once

#include "engine/graphics/pipeline/DrawSettings.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2Int.h"
#include "render/pipeline/ScriptableRenderPass.h"

namespace engine {
class Camera;
}

/// Draws what the mirror camera sees into a temporary texture of the frame, and publishes it for the floor shaders of
/// the cameras drawn after it: "_RefTexture", "_RefRtTexelSize" and "_ReflectionTransformVP". The texture goes back to
/// the pool at the frame clean-up, and keeps its content until the frame ends.
class TAMirrorReflectionPass : public Halvar::SRP::ScriptableRenderPass {
public:
    static inline const engine::ShaderName _RefTexture = "_RefTexture";
    static inline const engine::ShaderName _ReflectionTransformVP = "_ReflectionTransformVP";
    static inline const engine::ShaderName _RefRtTexelSize = "_RefRtTexelSize";
    static constexpr int kDepthBits = 24;

    TAMirrorReflectionPass();

    bool Setup(float rtScale, const Halvar::SRP::RenderingData& renderingData,
               const engine::Matrix4x4& reflectionMatrix, const engine::Camera& mainCamera);
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(Halvar::SRP::ScriptableRenderer& renderer, engine::RenderContext& context,
                 engine::CullResults& cullResults, Halvar::SRP::RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    /// (1/w, 1/h, w, h), where a side of 0 counts as 1 and is logged.
    static engine::Vector4 TexelSize(int width, int height);
    engine::Vector2Int TextureSize() const;

private:
    float m_rtSizeScale = 1;
    engine::Matrix4x4 m_reflectionMatrix;
    engine::FilterSettings opaqueFilterSettings{0, engine::RenderQueue::kLast, -1};
    engine::Vector4 originalCameraPos;
    /// The temporary texture of the current frame that the mirror draws into.
    engine::ShaderName m_reflectionRT = "__MirrorReflectionRT";
};
