/*
 * Declares three particle effect components that share one interface: SetEffectOptimizeInfo fills
 * the fields, and SetParam packs them for the particle system. The fields are public and can be
 * changed afterwards; a change shows only after another SetParam, called directly or from Update
 * once SetNeedUpdate has been called. The particle handles have to be set before either route is
 * used.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "render/effects/fx/batching/EffectOptimizeCompUtils.h"

namespace engine {
// The handles below need only the names of these types, so the engine's particle headers are
// included in the source file.
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace engine

namespace EffectOptimizer {

/// The particle effect of the common kind: its values are the two custom-data streams of its particles.
class EffectOptimizeParticleComp : public engine::Behaviour, public IEffectOptimizeComp {
    // Describe is defined in the source file but not declared in the class body, so its
    // declaration has to come from this macro.
    BRASK_CLASS(EffectOptimizeParticleComp, engine::Behaviour)

public:
    void SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const engine::Rect& mainSpriteRect,
                               const engine::Rect& secondarySpriteRect, const engine::Rect& thirdSpriteRect,
                               engine::Handle<engine::Material> material) override;
    // Only marks the component; the packing itself waits for the next Update.
    void SetNeedUpdate() override { needUpdate = true; }
    void SetParam();

    BlendOp blendOp = BlendOp::Add;
    engine::Vector4 mainTexScaleOffset;
    engine::Rect mainSpriteRect;
    engine::Vector4 secondaryScaleOffset;
    engine::Rect secondarySpriteRect;
    engine::Color mainColor;
    // Factors for mainColor, one per channel: x for red, y for green, z for blue and w for alpha.
    engine::Vector4 scaleColor;
    // Multiplies all four channels, so the default 0 gives a zero colour until it is set.
    float extraScale = 0;
    // A further factor for alpha alone.
    float extraAlphaScale = 0;
    bool needUpdate = false;
    engine::Handle<engine::ParticleSystem> mParticleSystem;
    engine::Handle<engine::ParticleSystemRenderer> mParticleRenderer;

protected:
    void Update() override;
};

/// The scrolling particle effect: the scroll speeds and multiplier go in a property block.
class EffectOptimizeSineParticleComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeSineParticleComp, engine::Behaviour)

public:
    static inline const engine::ShaderName SHADER_ID_SCROLL = "_Scroll";
    static inline const engine::ShaderName SHADER_ID_SCALE = "_MMultiplier";

    void SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const engine::Rect& mainSpriteRect,
                               const engine::Rect& secondarySpriteRect, const engine::Rect& thirdSpriteRect,
                               engine::Handle<engine::Material> material) override;
    void SetNeedUpdate() override { needUpdate = true; }
    void SetParam();

    BlendOp blendOp = BlendOp::Add;
    engine::Vector4 mainTexScaleOffset;
    engine::Rect mainSpriteRect;
    engine::Vector4 secondaryScaleOffset;
    engine::Rect secondarySpriteRect;
    engine::Color mainColor;
    // Not multiplied into mainColor; it is sent under SHADER_ID_SCALE.
    float extraScale = 0;
    float ScrollX = 0;
    float ScrollY = 0;
    float Scroll2X = 0;
    float Scroll2Y = 0;
    bool needUpdate = false;
    engine::Handle<engine::ParticleSystem> mParticleSystem;
    engine::Handle<engine::ParticleSystemRenderer> mParticleRenderer;

protected:
    void Update() override;
};

/// The soft particle effect: its second stream carries the fade against the scene's depth.
class EffectOptimizeSoftParticleComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeSoftParticleComp, engine::Behaviour)

public:
    void SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const engine::Rect& mainSpriteRect,
                               const engine::Rect& secondarySpriteRect, const engine::Rect& thirdSpriteRect,
                               engine::Handle<engine::Material> material) override;
    void SetNeedUpdate() override { needUpdate = true; }
    void SetParam();

    BlendOp blendOp = BlendOp::Add;
    engine::Vector4 mainTexScaleOffset;
    engine::Rect mainSpriteRect;
    engine::Color tintColor;
    // Written to two components of the second stream with the same value.
    float invFade = 0;
    bool needUpdate = false;
    engine::Handle<engine::ParticleSystem> mParticleSystem;
    engine::Handle<engine::ParticleSystemRenderer> mParticleRenderer;

protected:
    void Update() override;
};

}  // namespace EffectOptimizer
