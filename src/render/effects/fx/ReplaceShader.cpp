/*
 * Hands the main camera a replacement shader at the start and publishes two global shader values.
 */
#include "render/effects/fx/ReplaceShader.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/pipeline/RenderPipeline.h"

using namespace engine;

namespace {

constexpr float kInvisibleThreshold = -1;
constexpr float kCellOverDraw = 0.125f;

}  // namespace

void ReplaceShader::Start() {
    if (const Handle<Camera> camera = Camera::Main()) {
        camera->SetReplacementShader(replace);
    }
    // Runs even when there is no main camera, so shaders that read these globals get their values
    // either way.
    SetOverdrawGlobals();
}

void ReplaceShader::SetOverdrawGlobals() {
    Shader::Globals().SetFloat("_InvisibleThreshold", kInvisibleThreshold);
    Shader::Globals().SetFloat("_CellOverDraw", kCellOverDraw);
}

void ReplaceShader::Describe(ClassBuilder<ReplaceShader>& type) {
    type.Field("pipeline", &ReplaceShader::pipeline, Saved).Field("replace", &ReplaceShader::replace, Saved);
}
