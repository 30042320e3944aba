#pragma once

#include <vector>

#include "core/SimpleActionBehaviour.h"
#include "engine/scene/Behaviour.h"
#include "render/effects/fx/batching/EffectOptimizeCompUtils.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace EffectOptimizer {

/// The mesh effect of the common kind: its values go into texture-coordinate channels 1 and 2 of its own mesh.
class EffectOptimizeMeshComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeMeshComp, engine::Behaviour)

public:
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
    engine::Vector4 scaleColor;
    float extraScale = 0;
    float extraAlphaScale = 0;
    bool needUpdate = false;
    engine::Handle<engine::Mesh> mTargetMesh;

protected:
    void OnEnable() override;
    void Update() override;
};

/// The mesh effect that distorts through a mask: a third rectangle and the heat and force values in channel 3.
class EffectOptimizeMeshDisplacementMaskComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeMeshDisplacementMaskComp, engine::Behaviour)

public:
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
    engine::Rect thirdSpriteRect;
    engine::Color tintColor;
    float extraScale = 0;
    float heatTimeX = 0;
    float heatTimeY = 0;
    float heatTime = 0;
    float forceX = 0;
    float forceY = 0;
    bool needUpdate = false;
    engine::Handle<engine::Mesh> mTargetMesh;

protected:
    void OnEnable() override;
    void Update() override;
};

/// The mesh effect that distorts the screen behind it: its blend follows its keyword, and channel 3 carries the
/// scroll and force as they are.
class EffectOptimizeMeshDisplacementScreenComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeMeshDisplacementScreenComp, engine::Behaviour)

public:
    void SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const engine::Rect& mainSpriteRect,
                               const engine::Rect& secondarySpriteRect, const engine::Rect& thirdSpriteRect,
                               engine::Handle<engine::Material> material) override;
    void SetNeedUpdate() override { needUpdate = true; }
    void SetParam();

    BlendOp blendOp = BlendOp::Add;
    engine::Vector4 mainTexScaleOffset;
    engine::Rect mainSpriteRect;
    engine::Vector4 secondaryTexScaleOffset;
    engine::Rect secondarySpriteRect;
    engine::Color tintColor;
    float blendKeyword = 0;
    engine::Vector4 scrollForceParams = {1, 1, 1, 1};
    bool needUpdate = false;
    engine::Handle<engine::Mesh> mTargetMesh;

protected:
    void OnEnable() override;
    void Update() override;
};

/// The scrolling mesh effect: channel 0 keeps the vertices' own coordinates and adds the multiplier, channel 3 the
/// two scroll speeds.
class EffectOptimizeSineMeshComp : public engine::Behaviour, public IEffectOptimizeComp {
    BRASK_CLASS(EffectOptimizeSineMeshComp, engine::Behaviour)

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
    float extraScale = 0;
    float ScrollX = 0;
    float ScrollY = 0;
    float Scroll2X = 0;
    float Scroll2Y = 0;
    bool needUpdate = false;
    engine::Handle<engine::Mesh> mTargetMesh;
    engine::Handle<engine::Renderer> mTargetRenderer;
    std::vector<engine::Vector2> mTargetMeshUV;

protected:
    void OnEnable() override;
    void Update() override;
};

/// Passes one atlas rectangle to a mesh renderer through a property block.
class AtlasedMeshEffect : public SimpleActionBehaviour {
    BRASK_CLASS(AtlasedMeshEffect, engine::Behaviour)

public:
    static inline const engine::ShaderName SHADER_ID_SPRITERECT = "_SpriteRect";

    std::string EditorActionName() const override { return "Set"; }
    /// Takes the renderer, and its material's main texture scale and offset as the rectangle.
    void ExecuteEditorAction() override;

    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Vector4 spriteRect;  ///< Scale x, scale y, offset x, offset y.

protected:
    void OnEnable() override;
};

}  // namespace EffectOptimizer
