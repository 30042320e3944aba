#pragma once

#include "engine/base/Error.h"
#include "render/effects/fx/batching/EffectOptimizeCompUtils.h"

// What the mesh and particle kinds of the batched effects share: the info check, the two packed channels of the common
// kind, and taking the common kind's values.
namespace EffectOptimizer::Packing {

/// The colour range that the packing covers.
inline constexpr float kColorLimit = 5;

template <class Info>
const Info& InfoAs(const EffectOptimizeInfo& info, const char* component) {
    const Info* kind = dynamic_cast<const Info*>(&info);
    if (!kind) {
        throw engine::Error("{} takes a {} and no other kind of info.", component, engine::ClassOf<Info>().Name());
    }
    return *kind;
}

inline engine::Vector4 Main(const engine::Object* comp, const engine::Rect& rect, const engine::Vector4& scaleOffset,
                            const engine::Color& c, BlendOp blend) {
    using Utils = EffectOptimizeCompUtils;
    return Utils::EncodeBlendOp(comp, Utils::PackScaleOffset(comp, rect, scaleOffset, {c.r, c.g}), blend);
}

inline engine::Vector4 Secondary(const engine::Object* comp, const engine::Rect& rect,
                                 const engine::Vector4& scaleOffset, const engine::Color& c) {
    return EffectOptimizeCompUtils::PackScaleOffset(comp, rect, scaleOffset, {c.b, c.a});
}

/// Copies the common kind's values and the two sprite rectangles into a component of that kind.
template <class Comp>
void TakeCommon(Comp& comp, const CombinedCommonInfo& common, const engine::Rect& mainRect,
                const engine::Rect& secondaryRect) {
    comp.blendOp = common.blendOp;
    comp.mainTexScaleOffset = common.mainTexScaleOffset;
    comp.mainSpriteRect = mainRect;
    comp.secondaryScaleOffset = common.secondaryScaleOffset;
    comp.secondarySpriteRect = secondaryRect;
    comp.mainColor = common.mainColor;
    comp.scaleColor = common.scaleColor;
    comp.extraScale = common.extraScale;
    comp.extraAlphaScale = common.extraAlphaScale;
}

}  // namespace EffectOptimizer::Packing
