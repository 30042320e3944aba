/*
 * Draws a stroke around marked objects and leaves it in a texture for the uber pass. Render masks
 * the objects in a solid colour, blurs the mask in horizontal and vertical passes, and composes
 * the blurred and the solid mask into the stroke. Temporaries are taken and released as the passes
 * go, and only the composed one is still held at the end. Scripts switch the stroke and set its
 * colour through the renderer, and the settings ask the renderer whether it is on.
 */
#include "render/post/effects/MWStroke.h"

#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/RenderingData.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/core/RuntimeUtilities.h"

#include <algorithm>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace PostProcessing {
namespace {

const ShaderName kStrokeKeyword = "_STROKE";
const ShaderName kMainTex = "_MainTex";

// The values are passed as pass indices of the stroke shader, so their order must match it.
enum Pass { SolidMask, BlurHorizontal, BlurVertical, Compose };

/// Devices rated this low never show the stroke.
constexpr int kLowestGradeWithStroke = 1;
constexpr int kHighestGradeWithoutStroke = 3;

}  // namespace

bool MWStroke::IsEnabledAndSupported(PostProcessRenderContext&) {
    if (!enabled.value || !MWStrokeRenderer::IsStrokeOn()) {
        return false;
    }
    // The grade source may be unset, so it is tested before the call, and it may also return no
    // grade; either way the stroke stays on.
    if (MWStrokeRenderer::suggestedGradeLevel) {
        if (const std::optional<int> grade = MWStrokeRenderer::suggestedGradeLevel()) {
            // Grades 1, 2 and 3 turn the stroke off, while 0 and 4 both let it through.
            return *grade < kLowestGradeWithStroke || *grade > kHighestGradeWithoutStroke;
        }
    }
    return true;
}

void MWStrokeRenderer::Init() {
    m_StrokeBlurTex = "_StrokeBlurTex";
    m_StrokeOffsets = "_StrokeOffsets";
    m_StrokeStrength = "_StrokeStrength";
    m_StrokeColorId = "_StrokeColor";
    m_TempStrokeBlur1 = "_Temp_Stroke_Blur1";
    m_TempStrokeBlur2 = "_Temp_Stroke_Blur2";
    m_TempStroke = "_Temp_Stroke";
    m_TempStrokeSolidColor = "_Temp_Stroke_Solid_Color";
}

void MWStrokeRenderer::Render(PostProcessRenderContext& context) {
    // Returning before the uber keyword is switched on means that no stroke is asked of the uber
    // pass when none was drawn.
    if (!context.resources || !context.resources->shaders.stroke) {
        Log::Error("Can't find stroke Shader");
        return;
    }
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample("MWStroke");
    context.uberSheet->EnableKeyword(kStrokeKeyword);
    PropertySheet& sheet = context.propertySheets->Get(context.resources->shaders.stroke);
    const Vector2 offset = settings->m_StrokeOffset.value;
    sheet.material->SetVector(m_StrokeOffsets, {offset.x, offset.y, 0, 0});
    // The colour is held by the renderer, where scripts set it, and is not one of the saved
    // settings.
    sheet.material->SetColor(m_StrokeColorId, m_StrokeColor);
    sheet.properties.Clear();
    // Emptied first because each target taken below adds its id, and the list would otherwise grow
    // from render to render.
    context.strokeBlurBufferNameIDs.clear();

    const Camera& camera = *context.camera();
    const float renderScale = context.cameraData ? context.cameraData->renderScale : 1;
    // Follows the camera's pixels rather than the context's size: 1920 at a render scale of 0.5
    // and a texture scale of 1 gives 960. Without camera data the render scale counts as 1.
    const int width = std::max(1, static_cast<int>(static_cast<float>(camera.PixelWidth()) * renderScale *
                                                   CustomGraphicsSettings::renderTextureScale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(camera.PixelHeight()) * renderScale *
                                                    CustomGraphicsSettings::renderTextureScale));
    // The ring is carried in the alpha, which a high range format may lack.
    const auto take = [&](ShaderName name) {
        cmd.GetTemporaryRT(name, width, height, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
        context.strokeBlurBufferNameIDs.push_back(name.Id());
    };
    // The camera's depth goes with each target, so that the first pass finds the marked objects by their stencil.
    const auto draw = [&](RenderTarget source, ShaderName target, int pass) {
        // Each draw reads its source as the main texture, so the passes chain by naming the last
        // target as the next source.
        cmd.SetGlobalTexture(kMainTex, source);
        cmd.SetRenderTarget(target, LoadAction::DontCare, StoreAction::Store, context.depth, LoadAction::DontCare,
                            StoreAction::Store);
        cmd.DrawMesh(RuntimeUtilities::fullscreenTriangle(), Matrix4x4::Identity(), sheet.material, 0, pass,
                     &sheet.properties);
    };

    take(m_TempStrokeSolidColor);
    cmd.SetRenderTarget(m_TempStrokeSolidColor, LoadAction::DontCare, StoreAction::Store, context.depth,
                        LoadAction::DontCare, StoreAction::Store);
    cmd.ClearRenderTarget(false, true, Color::Black());
    draw(context.OptimalSource(), m_TempStrokeSolidColor, SolidMask);

    take(m_TempStrokeBlur1);
    draw(m_TempStrokeSolidColor, m_TempStrokeBlur1, BlurHorizontal);
    take(m_TempStrokeBlur2);
    draw(m_TempStrokeBlur1, m_TempStrokeBlur2, BlurVertical);
    cmd.ReleaseTemporaryRT(m_TempStrokeBlur1);

    // One pair is already drawn, so the loop starts at 1: if the cap allows it, a setting of 3
    // adds two more pairs, and 0 or less still leaves the one.
    const int iterations = std::min(settings->m_StrokeBlurIteratorCount.value, k_MaxBlurIterations);
    for (int i = 1; i < iterations; ++i) {
        // At the start and end of each turn the newest blur is in the second temporary and the
        // first is released, so the first can be taken anew.
        take(m_TempStrokeBlur1);
        draw(m_TempStrokeBlur2, m_TempStrokeBlur1, BlurHorizontal);
        cmd.ReleaseTemporaryRT(m_TempStrokeBlur2);
        take(m_TempStrokeBlur2);
        draw(m_TempStrokeBlur1, m_TempStrokeBlur2, BlurVertical);
        cmd.ReleaseTemporaryRT(m_TempStrokeBlur1);
    }

    take(m_TempStroke);
    // The same name serves twice: here it is the blurred mask for the compose pass, and after that
    // draw it is pointed at the finished stroke for the uber pass.
    cmd.SetGlobalTexture(m_StrokeBlurTex, m_TempStrokeBlur2);
    cmd.SetRenderTarget(m_TempStroke, LoadAction::DontCare, StoreAction::Store, context.depth, LoadAction::DontCare,
                        StoreAction::Store);
    cmd.ClearRenderTarget(false, true, Color::Black());
    draw(m_TempStrokeSolidColor, m_TempStroke, Compose);
    cmd.ReleaseTemporaryRT(m_TempStrokeBlur2);
    cmd.ReleaseTemporaryRT(m_TempStrokeSolidColor);

    cmd.SetGlobalTexture(m_StrokeBlurTex, m_TempStroke);
    cmd.SetGlobalFloat(m_StrokeStrength, settings->m_StrokeStrength.value);
    cmd.EndSample();
}

void MWStrokeRenderer::Describe(ClassBuilder<MWStrokeRenderer>& type) {
    type.Method("EnablePPStroke", &MWStrokeRenderer::EnablePPStroke, Scripted)
        .Method("DisablePPStroke", &MWStrokeRenderer::DisablePPStroke, Scripted)
        .Method("IsStrokeOn", &MWStrokeRenderer::IsStrokeOn, Scripted)
        .Method("SetStrokeColor", &MWStrokeRenderer::SetStrokeColor, Scripted);
}

void MWStroke::Describe(ClassBuilder<MWStroke>& type) {
    // The editor switch is saved but, unlike the other fields, not open to scripts.
    type.Field("m_EditorForceOpen", &MWStroke::m_EditorForceOpen, Saved)
        .Field("m_StrokeBlurIteratorCount", &MWStroke::m_StrokeBlurIteratorCount, Saved | Scripted)
        .Field("m_StrokeOffset", &MWStroke::m_StrokeOffset, Saved | Scripted)
        .Field("m_StrokeStrength", &MWStroke::m_StrokeStrength, Saved | Scripted);
}

}  // namespace PostProcessing
