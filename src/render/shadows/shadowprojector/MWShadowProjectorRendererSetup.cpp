/*
 * Renders a projector's shadow map through a light camera's own renderer setup. Setup makes the
 * passes on first use, derives the map's description from the camera's and queues the forward
 * setup pass followed by the map pass. The map pass stores what its Setup receives, allocates the
 * texture in Configure and draws in Execute, so the three must run in that order.
 */
#include "render/shadows/shadowprojector/MWShadowProjectorRendererSetup.h"

#include "engine/graphics/Material.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName _WorldToProjector = "_WorldToProjector";

}  // namespace

MWShadowProjectorPass::MWShadowProjectorPass() = default;

// The two unnamed sizes are ignored. The remaining values are kept for Configure and Execute, so
// this has to be called again whenever the size or material changes.
void MWShadowProjectorPass::Setup(const RenderTextureDescriptor& baseDescriptor,
                                  RenderTargetHandle colorAttachmentHandle, ClearFlag clearFlag, int, int,
                                  Handle<Material> replacer) {
    m_colorHandle = colorAttachmentHandle;
    ConfigureTarget(colorAttachmentHandle.Identifier());
    ConfigureClear(clearFlag, Color::Black());
    shadowReplacer = replacer;
    m_descriptor = baseDescriptor;
}

// Allocates from the descriptor stored by Setup and ignores the camera's, since the map has its
// own size. A camera target already exists and needs no allocation.
void MWShadowProjectorPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) {
    // Not released here: the projector's material samples it after this camera, until the frame ends.
    if (!m_colorHandle.IsCameraTarget()) {
        cmd.GetTemporaryRT(m_colorHandle.id, m_descriptor, FilterMode::Bilinear);
    }
}

void MWShadowProjectorPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                    RenderingData& renderingData) {
    const ProfilingSample sample(context, k_RenderOpaquesShadowTag);
    const PooledCommands cmd(context, k_RenderOpaquesShadowTag);
    cmd.Flush();
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonOpaque, PerObjectData::None, renderingData.supportDynamicBatching);
    // Without a replacement the objects are drawn with their own materials.
    if (shadowReplacer) {
        settings.overrideMaterial = shadowReplacer;
        settings.overridePass = 0;
    }
    const Camera& camera = *renderingData.cameraData.camera;
    cmd->SetGlobalMatrix(_WorldToProjector,
                         GetShadowTransform(camera.ProjectionMatrix(), camera.WorldToCameraMatrix()));
    // Sends the matrix ahead of the draw below; left in the buffer, it would not be set yet when
    // the objects are drawn.
    cmd.Flush();
    context.DrawRenderers(cullResults, settings, shadowFilterSettings);
}

Matrix4x4 MWShadowProjectorPass::GetShadowTransform(const Matrix4x4& projection, const Matrix4x4& view) {
    // The device's depth runs forwards, so the projection needs no turning.
    return projection * view;
}

void MWShadowProjectorRendererSetup::Init() {
    // The exchange returns the old flag: false on the first call, which goes on to build the
    // passes, and true afterwards. Setup can therefore call this each time without replacing
    // passes.
    if (std::exchange(m_Initialized, true)) {
        return;
    }
    m_SetupForwardRenderingPass = std::make_unique<SetupForwardRenderingPass>();
    m_ShadowProjectorPass = std::make_unique<MWShadowProjectorPass>();
    m_ShadowProjector.Init("_ShadowProjectorMap");
}

void MWShadowProjectorRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    Init();
    renderer.Clear();
    renderer.EnqueuePass(m_SetupForwardRenderingPass.get());

    // Starts from the camera's description, so whatever is not overridden below still follows the
    // camera.
    RenderTextureDescriptor descriptor = ScriptableRenderer::CreateRTDesc(renderingData.cameraData);
    descriptor.dimension = TextureDimension::Tex2D;
    descriptor.width = shadowAtlasWidth;
    descriptor.height = shadowAtlasHeight;
    descriptor.colorFormat = RenderTextureFormat::ARGB32;
    // No map can be made before the scene gives its size.
    if (descriptor.width < 1 || descriptor.height < 1) {
        return;
    }
    m_ShadowProjectorPass->Setup(descriptor, m_ShadowProjector,
                                 ScriptableRenderer::GetCameraClearFlag(*renderingData.cameraData.camera), 0, 0,
                                 shadowReplacer);
    // The queue gets a plain pointer while this component keeps ownership, so the component must
    // live until the pass has run.
    renderer.EnqueuePass(m_ShadowProjectorPass.get());
}

void MWShadowProjectorRendererSetup::Describe(ClassBuilder<MWShadowProjectorRendererSetup>& type) {
    type.Field("shadowAtlasWidth", &MWShadowProjectorRendererSetup::shadowAtlasWidth, Saved)
        .Field("shadowAtlasHeight", &MWShadowProjectorRendererSetup::shadowAtlasHeight, Saved)
        .Field("shadowReplacer", &MWShadowProjectorRendererSetup::shadowReplacer, Saved);
}

}  // namespace Halvar::SRP
