/*
 * Swaps the renderer setup of each camera for one that draws the overdraw picture, and puts the
 * old setups back when the mode is switched off. Switching on hooks the start of the frame, where
 * the cameras are taken over; the renderer then calls `Setup`, which enqueues the passes. The
 * overdraw pass keeps a flag across the cameras of one frame, so that they share one clear, and
 * resets it at the end of the frame.
 */
#include "devtools/overdraw/OverdrawRendererSetup.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "render/ShaderManager.h"
#include "render/effects/fx/ReplaceShader.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

constexpr Color kClearColor{0, 0, 0, 0};

// Null when the shader is not found; the callers keep the null and test it before drawing.
Handle<Material> MaterialOf(std::string_view shaderName) {
    const Handle<Shader> shader = ShaderManager::ShaderFind(shaderName);
    return shader ? CreateObject<Material>(shader) : nullptr;
}

}  // namespace

OverdrawPass::OverdrawPass() : m_onEndFrameRendering([this] { OnEndFrameRendering(); }) {
    for (const std::string_view name : m_normalUsedShaderPassName) {
        RegisterShaderPassName(name);
    }
    CreateMaterials();
}

// Runs in the constructor and again at each `Execute`. It fills in just the materials that are
// still null, so a shader that could not be found earlier is picked up once it can be.
void OverdrawPass::CreateMaterials() {
    if (!m_overdrawOpaque) {
        m_overdrawOpaque = MaterialOf("Overdraw/Opaque");
    }
    if (!m_overdrawTransparent) {
        m_overdrawTransparent = MaterialOf("Overdraw/Transparent");
    }
}

void OverdrawPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) {
    ConfigureTarget(RenderTarget::CameraTarget(), RenderTarget::CameraTarget());
    // Despite its name, the flag is true once a camera of this frame has been configured. With
    // three cameras, the first finds it false and clears everything, the second and third find it
    // true and keep the picture, and `OnEndFrameRendering` makes it false again for the next
    // frame.
    if (!m_isFirstExecute) {
        m_isFirstExecute = true;
        ConfigureClear(ClearFlag::All, kClearColor);
        HVPipeline::EndFrameRendering += m_onEndFrameRendering;
    } else {
        ConfigureClear(ClearFlag::None, kClearColor);
    }
    // The renderer would clear the camera's first target as the camera asks; this pass clears as it was configured.
    dontClearCameraTarget = true;
    // This reads back the target and the clear values configured above, so it has to come after
    // them.
    ScriptableRenderer::SetRenderTarget(cmd, colorAttachment(), depthAttachment(), clearFlag(), clearColor());
}

void OverdrawPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                           RenderingData& renderingData) {
    CreateMaterials();
    // The globals that the overdraw shaders count by.
    ReplaceShader::SetOverdrawGlobals();
    const bool batching = renderingData.supportDynamicBatching;

    DrawSettings opaque = CreateDrawRendererSettings(SortFlags::CommonOpaque, PerObjectData::None, batching);
    opaque.overrideMaterial = m_overdrawOpaque;
    opaque.overridePass = 0;
    // Each of the two draws depends on its own material: if the transparent shader is missing, the
    // opaque objects are still drawn.
    if (opaque.overrideMaterial) {
        context.DrawRenderers(cullResults, opaque, FilterSettings::Opaque());
    }

    DrawSettings transparent = CreateDrawRendererSettings(SortFlags::CommonTransparent, PerObjectData::None, batching);
    transparent.overrideMaterial = m_overdrawTransparent;
    transparent.overridePass = 0;
    if (transparent.overrideMaterial) {
        context.DrawRenderers(cullResults, transparent, FilterSettings::Transparent());
    }
}

OverdrawRendererSetup& OverdrawRendererSetup::Instance() {
    // Made at the first call and never deleted, so pointers to the setup and to its passes stay
    // valid until the process ends.
    static OverdrawRendererSetup* const s_instance = new OverdrawRendererSetup();
    return *s_instance;
}

void OverdrawRendererSetup::enableOverdrawRenderMode(bool value) {
    // Setting the same value again must not add the frame handler a second time or restore the
    // cameras twice.
    if (value == m_enableOverdrawRenderMode) {
        return;
    }
    m_enableOverdrawRenderMode = value;
    // Created once and then kept, so that the removal below is given the same action that was
    // added.
    if (!m_onBeginFrameRendering) {
        m_onBeginFrameRendering = [this](RenderContext& context, HVPipeline::Cameras cameras) {
            OnBeginFrameRendering(context, cameras);
        };
    }
    if (value) {
        HVPipeline::HVBeginFrameRendering += m_onBeginFrameRendering;
    } else {
        HVPipeline::HVBeginFrameRendering -= m_onBeginFrameRendering;
        // Comes after the handler is removed, so that a new frame does not take the cameras over
        // again.
        ResumeCameraRenderSetup();
    }
}

void OverdrawRendererSetup::Setup(ScriptableRenderer& renderer, RenderingData&) {
    renderer.EnqueuePass(&m_SetupForwardRenderingPass);
    renderer.EnqueuePass(&m_overdrawPass);
}

void OverdrawRendererSetup::OnBeginFrameRendering(RenderContext&, HVPipeline::Cameras cameras) {
    for (const Handle<Camera> camera : cameras) {
        if (!camera) {
            continue;
        }
        IRendererSetup* const current = HVPipeline::GetRenderSetup(camera);
        // A camera taken in an earlier frame must be skipped, or this setup would be stored as its
        // own backup and the real one lost.
        if (current == this) {
            continue;
        }
        Backup backup;
        if (current) {
            backup.setup = current;
            // A setup that is also an engine object can be destroyed while the mode is on. The
            // handle lets `Alive` notice this; other setups are kept as plain pointers and count
            // as alive.
            if (auto* const object = dynamic_cast<Object*>(current)) {
                backup.owner = object;
                backup.owned = true;
            }
            HVPipeline::RemoveRenderSetup(camera);
        }
        HVPipeline::AddRenderSetup(camera, this);
        // A camera that had no setup gets an empty backup, so that switching off just removes this
        // one. If other code gave the camera a new setup in the meantime, the new one replaces the
        // older backup.
        m_backupCameraRenderSetupDic[camera] = backup;
    }
}

void OverdrawRendererSetup::ResumeCameraRenderSetup() {
    for (const auto& [camera, backup] : m_backupCameraRenderSetupDic) {
        // Cameras that are gone are passed over, and so are those whose setup was since changed or
        // removed by other code; that later choice stands.
        if (!camera || !dynamic_cast<OverdrawRendererSetup*>(HVPipeline::GetRenderSetup(camera))) {
            continue;
        }
        HVPipeline::RemoveRenderSetup(camera);
        if (backup.Alive()) {
            HVPipeline::AddRenderSetup(camera, backup.setup);
        }
    }
    m_backupCameraRenderSetupDic.clear();
}

void OverdrawRendererSetup::Describe(ClassBuilder<OverdrawRendererSetup>& type) {
    type.Property("Instance", &ScriptedInstance, Scripted)
        .Property(
            "enableOverdrawRenderMode",
            static_cast<bool (OverdrawRendererSetup::*)() const>(&OverdrawRendererSetup::enableOverdrawRenderMode),
            static_cast<void (OverdrawRendererSetup::*)(bool)>(&OverdrawRendererSetup::enableOverdrawRenderMode),
            Scripted);
}

}  // namespace Halvar::SRP
