/*
 * Builds a glow from the camera's picture and lays it over that picture. Start makes the material
 * from _shader; OnRenderImage then runs a bright pass, a blur across and a blur down between two
 * small textures, and composites the result. Without a shader there is no material, and the
 * picture is copied through unchanged.
 */
#include "render/effects/screen/MyBloom.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"

using namespace engine;

namespace {

constexpr int kQuarter = 4;
const ShaderName kThreshold = "_Threshold";
const ShaderName kGlowIntensity = "_GlowIntensity";
const ShaderName kBlurSpread = "_BlurSpread";
const ShaderName kBloom = "_Bloom";
const ShaderName kGlowTex = "_GlowTex";

}  // namespace

void MyBloom::Start() {
    if (_shader) {
        _mat = CreateObject<Material>(_shader);
    }
}

void MyBloom::OnRenderImage(Handle<RenderTexture> source, Handle<RenderTexture> destination) {
    if (!_mat) {
        Graphics::Blit(source, destination);
        return;
    }
    // Both textures are made together, so testing one is enough. A 1920 by 1080 screen gives 480
    // by 270. rtFormat is read only here, so a later change to it has no effect on them.
    if (!tempRtLowA) {
        const int width = std::max(Screen::Width() / kQuarter, 1);
        const int height = std::max(Screen::Height() / kQuarter, 1);
        tempRtLowA = CreateObject<RenderTexture>(width, height, 0, rtFormat);
        tempRtLowB = CreateObject<RenderTexture>(width, height, 0, rtFormat);
    }
    // Set again for every picture, so changed settings show at once.
    _mat->SetFloat(kThreshold, Threshold);
    _mat->SetFloat(kGlowIntensity, intensity);
    _mat->SetFloat(kBlurSpread, blurSpread);
    _mat->SetFloat(kBloom, Bloom);
    // The material keeps its textures between pictures. Without this line _GlowTex would still be
    // tempRtLowA from the last picture while the bright pass draws into that texture.
    _mat->SetTexture(kGlowTex, source);
    Graphics::Blit(source, tempRtLowA, _mat, kBrightPass);
    Graphics::Blit(tempRtLowA, tempRtLowB, _mat, kBlurAcrossPass);
    Graphics::Blit(tempRtLowB, tempRtLowA, _mat, kBlurDownPass);
    // The finished blur is in tempRtLowA after the second swap, and it must be bound before the
    // composite pass.
    _mat->SetTexture(kGlowTex, tempRtLowA);
    // Shows the glow alone, stretched to the destination.
    if (debug) {
        Graphics::Blit(tempRtLowA, destination);
    } else {
        Graphics::Blit(source, destination, _mat, kCompositePass);
    }
}

void MyBloom::OnDestroy() {
    for (Handle<RenderTexture>* texture : {&tempRtLowA, &tempRtLowB}) {
        if (*texture) {
            DestroyImmediate(texture->Get());
        }
        *texture = nullptr;
    }
    if (_mat) {
        DestroyImmediate(_mat.Get());
    }
    _mat = nullptr;
}

void MyBloom::Describe(ClassBuilder<MyBloom>& type) {
    type.Field("rtFormat", &MyBloom::rtFormat, Saved)
        .Field("intensity", &MyBloom::intensity, Saved)
        .Field("Bloom", &MyBloom::Bloom, Saved)
        .Field("Threshold", &MyBloom::Threshold, Saved)
        .Field("blurSpread", &MyBloom::blurSpread, Saved)
        .Field("_shader", &MyBloom::_shader, Saved)
        .Field("debug", &MyBloom::debug, Saved);
}
