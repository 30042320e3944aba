/*
 * Packs an effect's rectangles, colour and fade or scroll values into the custom data of its
 * particle system, so that systems drawing with one shared material can still differ.
 * SetEffectOptimizeInfo does the whole setup in a fixed order: it copies the values into fields,
 * lets Adopt find the system and renderer and switch on the custom data, and then calls SetParam.
 * There is no OnEnable step, so SetParam works only with the handles that Adopt stored or that
 * were saved with the component. Update calls SetParam again while needUpdate is set.
 */
#include "render/effects/fx/batching/EffectOptimizeParticleComps.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "render/effects/fx/batching/internal/Packing.h"

using namespace engine;

namespace EffectOptimizer {

namespace {

using namespace Packing;

using Utils = EffectOptimizeCompUtils;

/// Takes the system and its renderer, gives the renderer the shared material and the streams the shaders read.
/// The engine's particles draw no trails, so there is no trail material to keep or replace.
template <class Comp>
void Adopt(Comp& comp, Handle<Material> material) {
    // The handles are stored first because the calls below and every later SetParam go through
    // them. Both components must be on the same object as comp.
    comp.mParticleSystem = comp.template GetComponent<ParticleSystem>();
    comp.mParticleRenderer = comp.template GetComponent<ParticleSystemRenderer>();
    comp.mParticleRenderer->SetSharedMaterial(material);
    Utils::EnableCustomDataForParticle(&comp, *comp.mParticleSystem, *comp.mParticleRenderer);
}

}  // namespace

// The fields are filled before SetParam reads them, and Adopt runs in between because SetParam
// dereferences mParticleSystem.
void EffectOptimizeParticleComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                       const Rect& secondaryRect, const Rect& /*thirdRect*/,
                                                       Handle<Material> material) {
    const auto& common = InfoAs<CombinedCommonInfo>(info, "EffectOptimizeParticleComp");
    Packing::TakeCommon(*this, common, mainRect, secondaryRect);
    Adopt(*this, material);
    SetParam();
}

// The flag is not reset here, so while it is set the data is packed on each call.
void EffectOptimizeParticleComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

// The colour is the product of mainColor, scaleColor and extraScale in each channel, with alpha
// also multiplied by extraAlphaScale. Alpha 0.5 with scaleColor.w 1, extraScale 2 and
// extraAlphaScale 0.5 stays 0.5. Each cap is applied to the finished product, and only from above.
void EffectOptimizeParticleComp::SetParam() {
    const float s = extraScale;
    const Color c = {std::min(mainColor.r * scaleColor.x * s, kColorLimit),
                     std::min(mainColor.g * scaleColor.y * s, kColorLimit),
                     std::min(mainColor.b * scaleColor.z * s, kColorLimit),
                     std::min(mainColor.a * scaleColor.w * s * extraAlphaScale, kColorLimit)};
    Utils::SetDataToParticleSystem(this, *mParticleSystem, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp),
                                   Secondary(this, secondarySpriteRect, secondaryScaleOffset, c));
}

// Takes the same info kind as the mesh version of this effect, but the values are packed at once
// instead of waiting for the component to be enabled.
void EffectOptimizeSineParticleComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                           const Rect& secondaryRect, const Rect& /*thirdRect*/,
                                                           Handle<Material> material) {
    const auto& sine = InfoAs<CombinedSineInfo>(info, "EffectOptimizeSineParticleComp");
    blendOp = sine.blendOp;
    mainTexScaleOffset = sine.mainTexScaleOffset;
    mainSpriteRect = mainRect;
    secondaryScaleOffset = sine.secondaryScaleOffset;
    secondarySpriteRect = secondaryRect;
    mainColor = sine.mainColor;
    extraScale = sine.extraScale;
    ScrollX = sine.ScrollX;
    ScrollY = sine.ScrollY;
    Scroll2X = sine.Scroll2X;
    Scroll2Y = sine.Scroll2Y;
    Adopt(*this, material);
    SetParam();
}

void EffectOptimizeSineParticleComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

// Uses both outputs: the rectangles, colour and blend go into the particle data, and the scroll
// speeds and multiplier into the renderer's property block. Both handles must therefore be set.
// The colour is passed without extraScale, which reaches the shader as a value of its own, and
// without a cap.
void EffectOptimizeSineParticleComp::SetParam() {
    Utils::SetDataToParticleSystem(this, *mParticleSystem,
                                   Main(this, mainSpriteRect, mainTexScaleOffset, mainColor, blendOp),
                                   Secondary(this, secondarySpriteRect, secondaryScaleOffset, mainColor));
    MaterialPropertyBlock block;
    // The first layer's speeds sit in x and y and the second pair in z and w, the same order the
    // mesh version writes to channel 3.
    block.SetVector(SHADER_ID_SCROLL, {ScrollX, ScrollY, Scroll2X, Scroll2Y});
    block.SetFloat(SHADER_ID_SCALE, extraScale);
    mParticleRenderer->SetPropertyBlock(block);
}

// Only the main rectangle is used; the effect has no second texture layer, so the other two are
// ignored.
void EffectOptimizeSoftParticleComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                           const Rect& /*secondaryRect*/, const Rect& /*thirdRect*/,
                                                           Handle<Material> material) {
    const auto& soft = InfoAs<CombinedSoftParticleInfo>(info, "EffectOptimizeSoftParticleComp");
    blendOp = soft.blendOp;
    mainTexScaleOffset = soft.mainTexScaleOffset;
    mainSpriteRect = mainRect;
    tintColor = soft.tintColor;
    invFade = soft.invFade;
    Adopt(*this, material);
    SetParam();
}

void EffectOptimizeSoftParticleComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

void EffectOptimizeSoftParticleComp::SetParam() {
    // Doubles the tint, so 0.5 becomes 1. No cap is applied here.
    const Color c = tintColor * 2;
    // With no second layer, the second stream is packed from an empty rectangle, and its offset
    // half is free to carry invFade twice. Blue and alpha still have to go along in this stream: a
    // tint with blue 0.25 and alpha 0.5 sends 0.5 and 1.
    Utils::SetDataToParticleSystem(this, *mParticleSystem, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp),
                                   Utils::PackScaleOffset(this, Rect(), {0, 0, invFade, invFade}, {c.b, c.a}));
}

// The two particle handles are listed with the values because only SetEffectOptimizeInfo looks
// them up; a loaded component with needUpdate set goes straight to SetParam, which dereferences
// the system.
void EffectOptimizeParticleComp::Describe(ClassBuilder<EffectOptimizeParticleComp>& type) {
    using Self = EffectOptimizeParticleComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("secondaryScaleOffset", &Self::secondaryScaleOffset, Saved)
        .Field("secondarySpriteRect", &Self::secondarySpriteRect, Saved)
        .Field("mainColor", &Self::mainColor, Saved)
        .Field("scaleColor", &Self::scaleColor, Saved)
        .Field("extraScale", &Self::extraScale, Saved)
        .Field("extraAlphaScale", &Self::extraAlphaScale, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved)
        .Field("mParticleSystem", &Self::mParticleSystem, Saved)
        .Field("mParticleRenderer", &Self::mParticleRenderer, Saved);
}

// The renderer handle matters here as much as the system, since SetParam also sets the property
// block through it.
void EffectOptimizeSineParticleComp::Describe(ClassBuilder<EffectOptimizeSineParticleComp>& type) {
    using Self = EffectOptimizeSineParticleComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("secondaryScaleOffset", &Self::secondaryScaleOffset, Saved)
        .Field("secondarySpriteRect", &Self::secondarySpriteRect, Saved)
        .Field("mainColor", &Self::mainColor, Saved)
        .Field("extraScale", &Self::extraScale, Saved)
        .Field("ScrollX", &Self::ScrollX, Saved)
        .Field("ScrollY", &Self::ScrollY, Saved)
        .Field("Scroll2X", &Self::Scroll2X, Saved)
        .Field("Scroll2Y", &Self::Scroll2Y, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved)
        .Field("mParticleSystem", &Self::mParticleSystem, Saved)
        .Field("mParticleRenderer", &Self::mParticleRenderer, Saved);
}

// There are no secondary fields to list, as SetParam builds the second stream from tintColor and
// invFade alone.
void EffectOptimizeSoftParticleComp::Describe(ClassBuilder<EffectOptimizeSoftParticleComp>& type) {
    using Self = EffectOptimizeSoftParticleComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("tintColor", &Self::tintColor, Saved)
        .Field("invFade", &Self::invFade, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved)
        .Field("mParticleSystem", &Self::mParticleSystem, Saved)
        .Field("mParticleRenderer", &Self::mParticleRenderer, Saved);
}

}  // namespace EffectOptimizer
