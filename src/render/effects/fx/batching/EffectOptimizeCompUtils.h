#pragma once

#include <memory>

#include "engine/graphics/ShaderName.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
class Object;
class Renderer;
class Shader;
class Texture2D;
}  // namespace engine

namespace EffectOptimizer {

enum class EffectRendererType { Mesh = 0, Particle = 1 };
enum class BlendOp { Add = 0, Blend = 1, ZeroAlpha = 2 };
/// Only the authoring step chooses between these.
enum class OptimizeStrategy { Aggresive = 0, Conservative = 1 };

/// What the authoring step knew of an effect before it regrouped it; each kind's component takes its own subclass.
class EffectOptimizeInfo {
    BRASK_CLASS(EffectOptimizeInfo)

public:
    virtual ~EffectOptimizeInfo() = default;

    virtual std::string MainTexName() const { return "_MainTex"; }
    virtual std::string SecondaryTexName() const { return "_MaskTex"; }

    EffectRendererType rendererType = EffectRendererType::Mesh;
    BlendOp blendOp = BlendOp::Add;
    engine::Handle<engine::Renderer> targetRenderer;
    engine::Handle<engine::Material> originalMaterial;
    engine::Handle<engine::Shader> originalShader;
    engine::Handle<engine::Texture2D> mainTex;
    engine::Vector4 mainTexScaleOffset;  ///< Scale x, scale y, offset x, offset y.
    engine::Handle<engine::Texture2D> secondaryTex;
    engine::Vector4 secondaryScaleOffset;
    engine::Handle<engine::Texture2D> thirdTex;
    engine::Vector4 thirdScaleOffset;
    engine::Color mainColor;
};

class CombinedCommonInfo : public EffectOptimizeInfo {
    BRASK_CLASS(CombinedCommonInfo, EffectOptimizeInfo)

public:
    engine::Vector4 scaleColor;
    float extraScale = 0;
    float extraAlphaScale = 0;
};

class CombinedDisplacementMaskedInfo : public EffectOptimizeInfo {
    BRASK_CLASS(CombinedDisplacementMaskedInfo, EffectOptimizeInfo)

public:
    engine::Color tintColor;
    float extraScale = 0;
    float heatTimeX = 0;
    float heatTimeY = 0;
    float heatTime = 0;
    float forceX = 0;
    float forceY = 0;
};

class CombinedDisplacementScreenInfo : public EffectOptimizeInfo {
    BRASK_CLASS(CombinedDisplacementScreenInfo, EffectOptimizeInfo)

public:
    engine::Color tintColor;
    float blendKeyword = 0;
    float scrollSpeedX = 0;
    float scrollSpeedY = 0;
    float forceX = 0;
    float forceY = 0;
};

class CombinedSineInfo : public EffectOptimizeInfo {
    BRASK_CLASS(CombinedSineInfo, EffectOptimizeInfo)

public:
    std::string SecondaryTexName() const override { return "_DetailTex"; }

    float ScrollX = 0;
    float ScrollY = 0;
    float Scroll2X = 0;
    float Scroll2Y = 0;
    float extraScale = 0;
};

class CombinedSoftParticleInfo : public EffectOptimizeInfo {
    BRASK_CLASS(CombinedSoftParticleInfo, EffectOptimizeInfo)

public:
    engine::Color tintColor;
    float invFade = 0;
};

/// An effect that the authoring step regrouped onto its kind's shared material.
class IEffectOptimizeComp {
public:
    virtual void SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const engine::Rect& mainSpriteRect,
                                       const engine::Rect& secondarySpriteRect, const engine::Rect& thirdSpriteRect,
                                       engine::Handle<engine::Material> material) = 0;
    virtual void SetNeedUpdate() = 0;

protected:
    ~IEffectOptimizeComp() = default;
};

/// Packs an effect's texture scales and offsets, atlas rectangles, colours and blend mode into floats that its kind's
/// shader reads back per vertex. Stored templates depend on the packing to the bit.
class EffectOptimizeCompUtils {
    BRASK_CLASS(EffectOptimizeCompUtils)

public:
    static constexpr float SCALE_ENCODE_SCALEOFFSET = 100;
    static constexpr float SCALE_ENCODE_COLOR = 80;
    static constexpr float MAX_SPRITE_RECT = 1024;
    static constexpr float DEVIDER_ENCODE_SPRITERECT = 2000;

    /// A rectangle value in 1/1024 steps, rounded half to even.
    static float RectSteps(float rectValue);
    static float EncodeRectAndScaleAndColor(float scaleValue, float rectValue, float colorValue);
    static float EncodeRectAndOffset(float offsetValue, float rectValue);
    static engine::Vector4 PackScaleOffset(const engine::Object* comp, const engine::Rect& spriteRect,
                                           const engine::Vector4& scaleOffset, const engine::Vector2& colorBit);
    static engine::Vector4 PackScaleOffset(const engine::Object* comp, const engine::Rect& spriteRect,
                                           const engine::Vector4& scaleOffset);
    static engine::Vector4 EncodeBlendOp(const engine::Object* comp, engine::Vector4 value, BlendOp blend);
    /// Turns on both custom-data streams, of four components each, and gives the renderer exactly the streams that
    /// the batched shaders read.
    static void EnableCustomDataForParticle(const engine::Object* comp, engine::ParticleSystem& particleSystem,
                                            engine::ParticleSystemRenderer& renderer);
    /// The values that every particle emitted from now on carries.
    static void SetDataToParticleSystem(const engine::Object* comp, engine::ParticleSystem& particleSystem,
                                        const engine::Vector4& data1, const engine::Vector4& data2);
};

}  // namespace EffectOptimizer
