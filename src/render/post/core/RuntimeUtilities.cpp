/*
 * Supplies the fullscreen draws of the post stack and the small objects they share. The triangle
 * blits bind the source as a global texture, set the target and then draw one shared mesh with a
 * sheet's material and properties, so those properties must be filled before the call. The
 * textures, the mesh and the copy material are made on first use and kept in statics, so a change
 * to one reaches each of its users.
 */
#include "render/post/core/RuntimeUtilities.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

#include <cmath>

using namespace engine;

namespace PostProcessing {
namespace {

const ShaderName kMainTex = "_MainTex";
const ShaderName kUVTransform = "_UVTransform";

/// GL's textures start at the bottom, as its windows do.
constexpr bool kUVStartsAtTop = false;
constexpr int kNoiseSize = 64;

// Gives the same value from 0 to 1 for the same cell each time, so the noise does not differ
// between runs. The arithmetic is unsigned because it is meant to overflow, which would be
// undefined for int.
float Hash(int x, int y) {
    const uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    const uint32_t mixed = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>(mixed & 0xffffu) / 65535.0f;
}

/// Value noise of one octave, that wraps at the texture's edge.
float SmoothNoise(float x, float y, int period) {
    // Rounds down, where a plain cast would round toward zero and put -0.5 in cell 0 instead of
    // cell -1.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    // Eases the fraction, so that the slope is flat at the cell corners and the grid shows less
    // than with a straight blend.
    const float fx = Mathf::SmoothStep(0, 1, x - static_cast<float>(x0));
    const float fy = Mathf::SmoothStep(0, 1, y - static_cast<float>(y0));
    const auto at = [period](int cx, int cy) {
        // The remainder of a negative number is negative in C++, hence the second step: with a
        // period of 8, -1 gives -1, then 7, and 8 gives 0.
        return Hash((cx % period + period) % period, (cy % period + period) % period);
    };
    const float top = Mathf::Lerp(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = Mathf::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Mathf::Lerp(top, bottom, fy);
}

}  // namespace

Texture2D& RuntimeUtilities::transparentTexture() {
    static Handle<Texture2D> s_texture;
    if (!s_texture) {
        s_texture = CreateObject<Texture2D>(1, 1);
        s_texture->SetName("TransparentTexture");
        s_texture->SetPixel(0, 0, Color::Clear());
        s_texture->Apply();
    }
    return *s_texture;
}

Texture2D& RuntimeUtilities::noiseTexture() {
    static Handle<Texture2D> s_texture;
    if (!s_texture) {
        s_texture = CreateObject<Texture2D>(kNoiseSize, kNoiseSize, TextureFormat::RGBA32, false, true);
        s_texture->SetName("Generated Noise");
        for (int y = 0; y < kNoiseSize; ++y) {
            for (int x = 0; x < kNoiseSize; ++x) {
                // Eight pixels make one cell, so the 64 pixels span 8 cells, the same as the
                // period passed below. The last pixel, at 7.875, blends toward cell 8, which wraps
                // to cell 0, and the texture tiles without a seam.
                const float fx = static_cast<float>(x) / 8;
                const float fy = static_cast<float>(y) / 8;
                const float r = SmoothNoise(fx, fy, kNoiseSize / 8);
                // The shift makes green differ from red, and a shift does not break the wrap.
                const float g = SmoothNoise(fx + 3.7f, fy + 1.3f, kNoiseSize / 8);
                // Blue is twice as fine: its coordinates run to 15.75, so its period must be 16.
                const float b = SmoothNoise(2 * fx, 2 * fy, kNoiseSize / 4);
                s_texture->SetPixel(x, y, Color(r, g, b, 1));
            }
        }
        s_texture->SetWrapMode(TextureWrapMode::Repeat);
        s_texture->Apply();
    }
    return *s_texture;
}

Handle<Mesh> RuntimeUtilities::fullscreenTriangle() {
    static Handle<Mesh> s_mesh;
    if (!s_mesh) {
        s_mesh = CreateObject<Mesh>();
        s_mesh->SetName("Fullscreen Triangle");
        // One triangle reaches past the screen to cover it whole, with no diagonal edge inside.
        // The screen's right edge, x = 1, lies halfway from -1 to 3, where the texture coordinate
        // is halfway from 0 to 2, which is 1.
        s_mesh->SetData({.vertices = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}},
                         .uvs = {{{{0, 0, 0, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}}}},
                         .indices = {0, 1, 2},
                         .subMeshes = {{0, 3}}});
    }
    return s_mesh;
}

void RuntimeUtilities::ApplyFlip(const PostProcessRenderContext& context, MaterialPropertyBlock& properties,
                                 bool honourContext) {
    // While kUVStartsAtTop is false each branch writes the same vector, so the flip makes a
    // difference only if that constant is true.
    if (honourContext && context.flip && !context.isSceneView) {
        properties.SetVector(kUVTransform, {1, 1, 0, 0});
    } else if (kUVStartsAtTop) {
        properties.SetVector(kUVTransform, {1, -1, 0, 1});
    } else {
        properties.SetVector(kUVTransform, {1, 1, 0, 0});
    }
}

void RuntimeUtilities::BlitFullscreenTriangle(CommandBuffer& cmd, RenderTarget source, RenderTarget destination,
                                              const PropertySheet& sheet, int pass, bool clear) {
    cmd.SetGlobalTexture(kMainTex, source);
    // DontCare gives up what the target held, so a pass that discards pixels or blends needs clear
    // to be set.
    cmd.SetRenderTarget(destination, LoadAction::DontCare, StoreAction::Store);
    if (clear) {
        cmd.ClearRenderTarget(true, true, Color::Clear());
    }
    cmd.DrawMesh(fullscreenTriangle(), Matrix4x4::Identity(), sheet.material, 0, pass, &sheet.properties);
}

void RuntimeUtilities::BlitFullscreenTriangle(CommandBuffer& cmd, RenderTarget source, RenderTarget destination,
                                              RenderTarget depth, const PropertySheet& sheet, int pass, bool clear) {
    cmd.SetGlobalTexture(kMainTex, source);
    // The depth is loaded, not discarded, so the pass can test against what was drawn before.
    cmd.SetRenderTarget(destination, LoadAction::DontCare, StoreAction::Store, depth, LoadAction::Load,
                        StoreAction::Store);
    if (clear) {
        // Clears only the colour, since clearing the depth would undo the load above.
        cmd.ClearRenderTarget(false, true, Color::Clear());
    }
    cmd.DrawMesh(fullscreenTriangle(), Matrix4x4::Identity(), sheet.material, 0, pass, &sheet.properties);
}

void RuntimeUtilities::BuiltinBlit(CommandBuffer& cmd, RenderTarget source, RenderTarget destination,
                                   Handle<Material> material, int pass) {
    cmd.SetRenderTarget(destination);
    cmd.Blit(source, destination, material, pass);
}

Handle<Material> RuntimeUtilities::CopyStdMaterialForPPLayer(const PostProcessRenderContext& context) {
    // Made from the first context that has the shader; later contexts get the same material even
    // if their resources differ. Until then the result is null, and the next call tries again.
    if (!s_CopyStdMaterial && context.resources && context.resources->shaders.copyStd) {
        s_CopyStdMaterial = CreateObject<Material>(context.resources->shaders.copyStd);
        s_CopyStdMaterial->SetName("PostProcess - CopyStd");
    }
    return s_CopyStdMaterial;
}

bool RuntimeUtilities::isFloatingPointFormat(RenderTextureFormat format) {
    // Only these three formats count, so a new floating point format has to be added here.
    return format == RenderTextureFormat::ARGBHalf || format == RenderTextureFormat::DefaultHDR ||
           format == RenderTextureFormat::RGB111110Float;
}

Handle<Transform> RuntimeUtilities::FogMaskTarget() {
    return s_FogMaskTarget;
}

void RuntimeUtilities::SetFogMaskTarget(Handle<Transform> target) {
    // One target serves the whole process, and each call replaces the one before.
    s_FogMaskTarget = target;
}

void RuntimeUtilities::Describe(ClassBuilder<RuntimeUtilities>& type) {
    type.Property("FogMaskTarget", &RuntimeUtilities::FogMaskTarget, &RuntimeUtilities::SetFogMaskTarget, Scripted);
}

}  // namespace PostProcessing
