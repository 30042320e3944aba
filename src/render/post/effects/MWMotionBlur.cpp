/*
 * Blurs the picture along the camera's motion by giving the shader the current and the previous
 * view-projection matrix, together with the rays to the far plane that the height fog also uses.
 * The matrix of each blurred frame is kept as the previous one for the next call. Init finds the
 * shader and names the properties, so it has to come before Render.
 */
#include "render/post/effects/MWMotionBlur.h"

#include "engine/graphics/Material.h"
#include "render/ShaderManager.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/effects/MWHeightFog.h"

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {

bool MWMotionBlur::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value && CustomGraphicsSettings::enablePPMotionBlur;
}

void MWMotionBlurRenderer::Init() {
    m_Shader = ShaderManager::ShaderFind(k_ShaderName);
    m_BlurParam = "_BlurParam";
    m_FrustumRay = "_FrustumRay";
    m_CurrVP = "_CurrVP";
    m_PrevVP = "_PrevVP";
}

void MWMotionBlurRenderer::Render(PostProcessRenderContext& context) {
    CommandBuffer& cmd = *context.command;
    if (!m_Shader) {
        // Without its shader the picture goes through unblurred.
        cmd.Blit(context.source, context.destination);
        return;
    }
    cmd.BeginSample("MWMotionBlur");
    PropertySheet& sheet = context.propertySheets->Get(m_Shader);
    const Camera& camera = *context.camera();
    const Matrix4x4 current = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    // A first frame, or one after the history was dropped, has no motion to show.
    if (m_ResetHistory || m_PrevViewProjection == Matrix4x4::Zero()) {
        // Equal matrices put each point in the same place in both frames, so the motion comes out
        // as zero.
        m_PrevViewProjection = current;
        m_ResetHistory = false;
    }
    sheet.material->SetMatrix(m_FrustumRay, MWHeightFogRenderer::FrustumRays(camera));
    sheet.material->SetMatrix(m_CurrVP, current);
    sheet.material->SetMatrix(m_PrevVP, m_PrevViewProjection);
    // Stored only after the old matrix has been set on the material; the other way round both
    // would be equal and nothing would blur.
    m_PrevViewProjection = current;
    // The default offset of 1 reaches the shader as 0.001.
    sheet.material->SetVector(m_BlurParam,
                              {settings->m_BlurOffset.value * 0.001f, settings->m_DepthThreshold.value, 0, 0});
    sheet.properties.Clear();
    // The quality's enum value serves as the pass index, so the enum and the shader's passes must
    // keep the same order.
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.source, context.destination, sheet,
                                             static_cast<int>(settings->m_Quality.value));
    cmd.EndSample();
}

void MWMotionBlur::Describe(ClassBuilder<MWMotionBlur>& type) {
    type.Field("m_Quality", &MWMotionBlur::m_Quality, Saved | Scripted)
        .Field("m_BlurOffset", &MWMotionBlur::m_BlurOffset, Saved | Scripted)
        .Field("m_DepthThreshold", &MWMotionBlur::m_DepthThreshold, Saved | Scripted);
}

}  // namespace PostProcessing
