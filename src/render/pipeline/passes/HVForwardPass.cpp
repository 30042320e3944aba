/*
 * Holds what the renderer-drawing passes share: the shader pass names they register, the targets
 * and options stored by Setup, and helpers that adjust draw settings or submit a draw. A derived
 * pass calls Setup first, then builds its settings in Execute from the stored values, may swap in
 * a replacement shader, and draws inside a profiling sample.
 */
#include "render/pipeline/passes/HVForwardPass.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/ScriptableRenderer.h"

using namespace engine;

namespace Halvar::SRP {

// Derived passes inherit these names, so a shader needs a pass under one of them to be drawn by
// its own material.
HVForwardPass::HVForwardPass() {
    for (const char* name : {"HVForward", "HVForward1", "HVForward2", "HVForward3", "SRPDefaultUnlit"}) {
        RegisterShaderPassName(name);
    }
}

void HVForwardPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle attachmentHandle,
                          ClearFlag clearFlag, const Color& clearColor, PerObjectData configuration,
                          bool dynamicbatching, bool dontClear) {
    Setup(baseDescriptor, attachmentHandle, RenderTargetHandle::CameraTarget, clearFlag, clearColor, configuration,
          dynamicbatching);
    // Set here because the Setup called above does not touch this flag. Calling that overload
    // directly therefore keeps the previous value.
    dontClearCameraTarget = dontClear;
}

void HVForwardPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
                          RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const Color& clearColor,
                          PerObjectData configuration, bool dynamicbatching) {
    ConfigureTarget(colorAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier());
    ConfigureClear(clearFlag, clearColor);
    descriptor = baseDescriptor;
    rendererConfiguration = configuration;
    dynamicBatching = dynamicbatching;
}

void HVForwardPass::RenderObjectsWithError(const ScriptableRenderer& renderer, RenderContext& context,
                                           const CullResults& cullResults, const FilterSettings& filterSettings,
                                           SortFlags sortFlags) {
    static const ShaderName m_LegacyShaderPassNames[] = {"Always", "ForwardBase",  "PrepassBase",
                                                         "Vertex", "VertexLMRGBM", "VertexLM"};
    // If the renderer has no error material, nothing is drawn.
    if (const Handle<Material> error = renderer.GetMaterial(MaterialHandles::Error)) {
        context.DrawRenderers(cullResults,
                              {.passTags = m_LegacyShaderPassNames, .sorting = sortFlags, .overrideMaterial = error},
                              filterSettings);
    }
}

// Without a replacement shader the settings stay as they were. The material is static, so passes
// and cameras share it: two cameras with the same shader reuse it, while two that alternate
// between different shaders rebuild it at each change.
void HVForwardPass::UseReplacementShader(DrawSettings& settings, const Camera& camera) {
    const Handle<Shader> shader = camera.ReplacementShader();
    if (!shader) {
        return;
    }
    // One material serves the shader in use; a new shader gets a new one.
    static Handle<Material> s_replacement;
    if (!s_replacement || s_replacement->GetShader() != shader) {
        // The old material is destroyed before its handle is overwritten, since these objects are
        // created by hand and would otherwise pile up with each change of shader.
        DestroyImmediate(s_replacement.Get());
        s_replacement = CreateObject<Material>(shader);
        s_replacement->SetHideFlags(HideFlags::HideAndDontSave);
    }
    settings.overrideMaterial = s_replacement;
    // Renderers are drawn with the replacement's first pass, whatever passes their own shader has.
    settings.overridePass = 0;
}

void DrawSampled(RenderContext& context, std::string_view tag, const CullResults& cullResults,
                 const DrawSettings& settings, const FilterSettings& filter) {
    // Needs a name: the sample lasts until the end of the scope and so encloses the draw, while an
    // unnamed temporary would end before it.
    const ProfilingSample sample(context, tag);
    context.DrawRenderers(cullResults, settings, filter);
}

// Removes the reflection probe data from the mask and leaves the other bits as they are.
PerObjectData ForSceneQuality(PerObjectData configuration) {
    return CustomGraphicsSettings::IsLowScene() ? Without(configuration, PerObjectData::ReflectionProbes)
                                                : configuration;
}

}  // namespace Halvar::SRP
