/*
 * Renders the mirror camera's view into a temporary texture and sets the shader globals needed to
 * look it up. Setup must come first, because it stores the scale, reflection matrix and view
 * position that the later steps read. Configure then obtains, binds and clears the texture,
 * Execute draws and publishes, and FrameCleanup releases it.
 */
#include "render/lighting/reflection/TAMirrorReflectionPass.h"

#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/CommandBufferPool.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/RenderingData.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;
using namespace Halvar::SRP;

namespace {

constexpr std::string_view kRenderMirrorTag = "Render Mirror Reflection";
const ShaderName kWorldSpaceCameraPos = "_WorldSpaceCameraPos";

}  // namespace

TAMirrorReflectionPass::TAMirrorReflectionPass() {
    for (const char* name : {"HVForward", "HVForward1", "HVForward2", "HVForward3", "SRPDefaultUnlit"}) {
        RegisterShaderPassName(name);
    }
}

bool TAMirrorReflectionPass::Setup(float rtScale, const RenderingData&, const Matrix4x4& reflectionMatrix,
                                   const Camera& mainCamera) {
    m_rtSizeScale = rtScale;
    m_reflectionMatrix = reflectionMatrix;
    // Kept now because during Execute the current camera is the mirror one, whose position would
    // give the wrong highlights.
    originalCameraPos = Vector4(mainCamera.GetTransform()->Position(), 0);
    return true;
}

// Fractions are cut off: a scale of 0.5 on a 2436 x 1125 screen gives 1218 x 562. A very small
// scale can give 0, which both callers handle by using 1.
Vector2Int TAMirrorReflectionPass::TextureSize() const {
    return {static_cast<int>(m_rtSizeScale * static_cast<float>(Screen::Width())),
            static_cast<int>(m_rtSizeScale * static_cast<float>(Screen::Height()))};
}

void TAMirrorReflectionPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) {
    const Vector2Int size = TextureSize();
    RenderTextureDescriptor texture;
    texture.width = std::max(size.x, 1);
    texture.height = std::max(size.y, 1);
    texture.depthBufferBits = kDepthBits;
    texture.colorFormat = RenderTextureFormat::ARGB32;
    texture.msaaSamples = 1;
    cmd.GetTemporaryRT(m_reflectionRT, texture, FilterMode::Bilinear);
    // One name serves as colour and depth target, since the texture carries its own depth buffer.
    ConfigureTarget(m_reflectionRT, m_reflectionRT);
    ConfigureClear(ClearFlag::All, Color::Black());
}

Vector4 TAMirrorReflectionPass::TexelSize(int width, int height) {
    // A side of 0 would divide by zero below. Counting it as 1 matches the size that Configure
    // allocates. For 960 x 540 the result is (1/960, 1/540, 960, 540).
    if (width == 0) {
        Log::Error("SetMirrorReflectionParams() rtSize.x == 0 line:100");
        width = 1;
    }
    if (height == 0) {
        Log::Error("SetMirrorReflectionParams() rtSize.y == 0 line:105");
        height = 1;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return {1 / w, 1 / h, w, h};
}

void TAMirrorReflectionPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                     RenderingData& renderingData) {
    const ProfilingSample sample(context, kRenderMirrorTag);
    const PooledCommands cmd(context, kRenderMirrorTag);
    PerObjectData configuration =
        ScriptableRenderer::GetRendererConfiguration(renderingData.lightData.additionalLightsCount);
    if (CustomGraphicsSettings::IsLowScene()) {
        // Clears only the reflection probe bit, so low-end scenes still get the remaining
        // per-object data.
        configuration = static_cast<PerObjectData>(static_cast<int>(configuration) &
                                                   ~static_cast<int>(PerObjectData::ReflectionProbes));
    }
    const DrawSettings settings = CreateDrawRendererSettings(SortFlags::CommonOpaque, configuration, true);
    // Lit as the main view sees it.
    cmd->SetGlobalVector(kWorldSpaceCameraPos, originalCameraPos);
    // The camera position has to reach the context ahead of the draw that reads it.
    cmd.Flush();
    // Despite its name the filter runs from queue 0 to kLast and accepts any layer. What gets
    // drawn is narrowed by the mirror camera's culling mask, through the cull results.
    context.DrawRenderers(cullResults, settings, opaqueFilterSettings);

    const Camera& mirror = *renderingData.cameraData.camera;
    const Vector2Int size = TextureSize();
    cmd->SetGlobalTexture(_RefTexture, m_reflectionRT);
    cmd->SetGlobalVector(_RefRtTexelSize, TexelSize(size.x, size.y));
    // Applied right to left: reflect, view, project. A floor point in the mirror plane is
    // unchanged by the reflection and lands on the texel where the mirror camera sees it; a point
    // above the plane is looked up at its mirror image.
    cmd->SetGlobalMatrix(_ReflectionTransformVP,
                         mirror.ProjectionMatrix() * mirror.WorldToCameraMatrix() * m_reflectionMatrix);
    cmd.Flush();
}

void TAMirrorReflectionPass::FrameCleanup(CommandBuffer& cmd) {
    // Pairs with the GetTemporaryRT in Configure, under the same name.
    cmd.ReleaseTemporaryRT(m_reflectionRT);
}
