/*
 * Writes an effect's packed rectangles, colour and motion values into the texture-coordinate
 * channels of its mesh, so effects that draw with one shared material can still differ. In four of
 * the components SetEffectOptimizeInfo only copies the values into fields and assigns the
 * material; SetParam turns those fields into channel data. OnEnable fetches the mesh and has to
 * run before SetParam, which dereferences it. Update calls SetParam again while needUpdate is set.
 * AtlasedMeshEffect stands apart: an editor action reads its rectangle from a material, and
 * OnEnable hands it to the renderer in a property block.
 */
#include "render/effects/fx/batching/EffectOptimizeMeshComps.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "render/effects/fx/batching/internal/Packing.h"

using namespace engine;

namespace EffectOptimizer {

namespace {

using namespace Packing;

using Utils = EffectOptimizeCompUtils;

// Caps each channel from above only, so a negative channel passes through unchanged.
Color Clamped(const Color& color) {
    return {std::min(color.r, kColorLimit), std::min(color.g, kColorLimit), std::min(color.b, kColorLimit),
            std::min(color.a, kColorLimit)};
}

// The component's object must carry a Renderer, since the result of GetComponent is dereferenced
// at once.
void TakeSharedMaterial(const Component& component, Handle<Material> material) {
    component.GetComponent<Renderer>()->SetSharedMaterial(material);
}

// Gives every vertex the same value, so it stays constant across a triangle after interpolation.
// The list is sized from the vertex count; a mesh without vertices gets an empty list.
void FillChannel(Mesh& mesh, int channel, const Vector4& value) {
    const std::vector<Vector4> values(static_cast<size_t>(mesh.VertexCount()), value);
    mesh.SetUVs(channel, values);
}

}  // namespace

// The info must be of the common kind. Nothing is written to the mesh here, because mTargetMesh is
// fetched only in OnEnable; if the component is already enabled, new values reach the channels
// with the next SetParam.
void EffectOptimizeMeshComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                   const Rect& secondaryRect, const Rect& /*thirdRect*/,
                                                   Handle<Material> material) {
    const auto& common = InfoAs<CombinedCommonInfo>(info, "EffectOptimizeMeshComp");
    Packing::TakeCommon(*this, common, mainRect, secondaryRect);
    TakeSharedMaterial(*this, material);
}

void EffectOptimizeMeshComp::OnEnable() {
    mTargetMesh = GetComponent<MeshFilter>()->GetMesh();
    SetParam();
}

// Update leaves the flag as it finds it, so while it stays set the channels are packed again on
// each call and follow any change to the fields.
void EffectOptimizeMeshComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

// Multiplies the main colour by scaleColor channel by channel, with x, y, z, w standing for r, g,
// b, a, and then by extraScale. With red 0.5, scaleColor.x 2 and extraScale 3, red becomes 3
// before the cap. An extraScale of 0, the default, turns the colour to zero.
void EffectOptimizeMeshComp::SetParam() {
    const Color scaled = Color(mainColor.r * scaleColor.x, mainColor.g * scaleColor.y, mainColor.b * scaleColor.z,
                               mainColor.a * scaleColor.w) *
                         extraScale;
    // Alpha takes its extra factor before the cap, so the final product is what gets limited.
    // Capping first would let extraAlphaScale push alpha past kColorLimit again.
    const Color c = Clamped({scaled.r, scaled.g, scaled.b, scaled.a * extraAlphaScale});
    // Both channels are packed from the same c, so they have to be rewritten together when the
    // colour changes.
    FillChannel(*mTargetMesh, 1, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp));
    FillChannel(*mTargetMesh, 2, Secondary(this, secondarySpriteRect, secondaryScaleOffset, c));
}

// The only mesh component here that uses the third rectangle. The heat and force numbers are kept
// raw and combined in SetParam, so a later change to one of them needs just another SetParam.
void EffectOptimizeMeshDisplacementMaskComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                                   const Rect& secondaryRect, const Rect& thirdRect,
                                                                   Handle<Material> material) {
    const auto& masked = InfoAs<CombinedDisplacementMaskedInfo>(info, "EffectOptimizeMeshDisplacementMaskComp");
    blendOp = masked.blendOp;
    mainTexScaleOffset = masked.mainTexScaleOffset;
    mainSpriteRect = mainRect;
    secondaryScaleOffset = masked.secondaryScaleOffset;
    secondarySpriteRect = secondaryRect;
    thirdSpriteRect = thirdRect;
    tintColor = masked.tintColor;
    extraScale = masked.extraScale;
    heatTimeX = masked.heatTimeX;
    heatTimeY = masked.heatTimeY;
    heatTime = masked.heatTime;
    forceX = masked.forceX;
    forceY = masked.forceY;
    TakeSharedMaterial(*this, material);
}

void EffectOptimizeMeshDisplacementMaskComp::OnEnable() {
    mTargetMesh = GetComponent<MeshFilter>()->GetMesh();
    SetParam();
}

void EffectOptimizeMeshDisplacementMaskComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

void EffectOptimizeMeshDisplacementMaskComp::SetParam() {
    // The tint is doubled, so a tint of 0.5 with extraScale 1 gives 1. The cap comes after both
    // factors.
    const Color c = Clamped(tintColor * 2 * extraScale);
    FillChannel(*mTargetMesh, 1, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp));
    FillChannel(*mTargetMesh, 2, Secondary(this, secondarySpriteRect, secondaryScaleOffset, c));
    // The two heat products are shifted up by 2: heatTimeX 0.5 with heatTime 2 gives 3, and a
    // heatTime of 0 gives 2 on both axes. Products down to -2 therefore still give a value that is
    // not negative. The forces are not shifted.
    const Vector4 heat = {heatTimeX * heatTime + 2, heatTime * heatTimeY + 2, forceX, forceY};
    // The heat pair travels in the scale half of the vector and the force pair in the offset half,
    // packed along with the third rectangle.
    FillChannel(*mTargetMesh, 3, Utils::PackScaleOffset(this, thirdSpriteRect, heat));
}

void EffectOptimizeMeshDisplacementScreenComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info,
                                                                     const Rect& mainRect, const Rect& secondaryRect,
                                                                     const Rect& /*thirdRect*/,
                                                                     Handle<Material> material) {
    const auto& screen = InfoAs<CombinedDisplacementScreenInfo>(info, "EffectOptimizeMeshDisplacementScreenComp");
    blendOp = screen.blendOp;
    mainTexScaleOffset = screen.mainTexScaleOffset;
    mainSpriteRect = mainRect;
    secondaryTexScaleOffset = screen.secondaryScaleOffset;
    secondarySpriteRect = secondaryRect;
    tintColor = screen.tintColor;
    blendKeyword = screen.blendKeyword;
    // The order x speed, y speed, x force, y force is fixed here, as SetParam writes the vector to
    // channel 3 without rearranging it.
    scrollForceParams = {screen.scrollSpeedX, screen.scrollSpeedY, screen.forceX, screen.forceY};
    TakeSharedMaterial(*this, material);
}

void EffectOptimizeMeshDisplacementScreenComp::OnEnable() {
    mTargetMesh = GetComponent<MeshFilter>()->GetMesh();
    SetParam();
}

void EffectOptimizeMeshDisplacementScreenComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

// Packs a doubled tint with no further multiplier, so a tint of 0.5 comes out as 1. The blend has
// to be settled before the call to Main, which packs it into channel 1. A blendKeyword of 1 or
// more selects Blend and anything lower, such as 0.5, selects Add; the result also replaces the
// blendOp copied from the info.
void EffectOptimizeMeshDisplacementScreenComp::SetParam() {
    const Color c = Clamped(tintColor * 2);
    // The keyword decides the blend, whatever was stored.
    blendOp = blendKeyword >= 1 ? BlendOp::Blend : BlendOp::Add;
    FillChannel(*mTargetMesh, 1, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp));
    FillChannel(*mTargetMesh, 2, Secondary(this, secondarySpriteRect, secondaryTexScaleOffset, c));
    FillChannel(*mTargetMesh, 3, scrollForceParams);
}

void EffectOptimizeSineMeshComp::SetEffectOptimizeInfo(const EffectOptimizeInfo& info, const Rect& mainRect,
                                                       const Rect& secondaryRect, const Rect& /*thirdRect*/,
                                                       Handle<Material> material) {
    const auto& sine = InfoAs<CombinedSineInfo>(info, "EffectOptimizeSineMeshComp");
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
    TakeSharedMaterial(*this, material);
}

// Copies the mesh's own coordinates before SetParam overwrites channel 0, so that later calls
// always start from this copy. Enabling again is harmless to them: SetParam writes x and y back
// unchanged, and the list is cleared first so entries do not pile up.
void EffectOptimizeSineMeshComp::OnEnable() {
    mTargetMesh = GetComponent<MeshFilter>()->GetMesh();
    mTargetRenderer = GetComponent<Renderer>();
    mTargetMeshUV.clear();
    for (const Vector4& uv : mTargetMesh->UVs(0)) {
        mTargetMeshUV.emplace_back(uv.x, uv.y);
    }
    SetParam();
}

void EffectOptimizeSineMeshComp::Update() {
    if (needUpdate) {
        SetParam();
    }
}

// Relies on OnEnable having filled both the mesh handle and the coordinate copy. The main colour
// is passed on without the multiplier and without Clamped, because extraScale travels separately
// in channel 0.
void EffectOptimizeSineMeshComp::SetParam() {
    const Color& c = mainColor;
    std::vector<Vector4> own(static_cast<size_t>(mTargetMesh->VertexCount()));
    for (size_t i = 0; i < own.size(); ++i) {
        // A mesh may have fewer coordinates than vertices; the vertices left over get a default
        // Vector2 instead of a read past the end of the list.
        const Vector2 uv = i < mTargetMeshUV.size() ? mTargetMeshUV[i] : Vector2();
        // Keeps the coordinates in x and y and puts the multiplier in w. A vertex at (0.25, 0.75)
        // with extraScale 3 becomes (0.25, 0.75, 0, 3).
        own[i] = {uv.x, uv.y, 0, extraScale};
    }
    mTargetMesh->SetUVs(0, own);
    FillChannel(*mTargetMesh, 1, Main(this, mainSpriteRect, mainTexScaleOffset, c, blendOp));
    FillChannel(*mTargetMesh, 2, Secondary(this, secondarySpriteRect, secondaryScaleOffset, c));
    FillChannel(*mTargetMesh, 3, {ScrollX, ScrollY, Scroll2X, Scroll2Y});
}

// Needs a MeshRenderer on the same object with a shared material, as both are dereferenced. The
// rectangle is a snapshot, so after the material's texture scale or offset changes the action has
// to be run again.
void AtlasedMeshEffect::ExecuteEditorAction() {
    meshRenderer = GetComponent<MeshRenderer>();
    const Material& material = *meshRenderer->SharedMaterial();
    const Vector2 scale = material.MainTextureScale();
    const Vector2 offset = material.MainTextureOffset();
    spriteRect = {scale.x, scale.y, offset.x, offset.y};
}

// Uses the renderer and rectangle stored earlier and fetches neither, so meshRenderer must be set
// before the component is enabled. The value goes to this renderer's block, and the material is
// left alone.
void AtlasedMeshEffect::OnEnable() {
    MaterialPropertyBlock block;
    block.SetVector(SHADER_ID_SPRITERECT, spriteRect);
    meshRenderer->SetPropertyBlock(block);
}

// The mesh handle is not listed, since OnEnable fetches it each time.
void EffectOptimizeMeshComp::Describe(ClassBuilder<EffectOptimizeMeshComp>& type) {
    using Self = EffectOptimizeMeshComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("secondaryScaleOffset", &Self::secondaryScaleOffset, Saved)
        .Field("secondarySpriteRect", &Self::secondarySpriteRect, Saved)
        .Field("mainColor", &Self::mainColor, Saved)
        .Field("scaleColor", &Self::scaleColor, Saved)
        .Field("extraScale", &Self::extraScale, Saved)
        .Field("extraAlphaScale", &Self::extraAlphaScale, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved);
}

void EffectOptimizeMeshDisplacementMaskComp::Describe(ClassBuilder<EffectOptimizeMeshDisplacementMaskComp>& type) {
    using Self = EffectOptimizeMeshDisplacementMaskComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("secondaryScaleOffset", &Self::secondaryScaleOffset, Saved)
        .Field("secondarySpriteRect", &Self::secondarySpriteRect, Saved)
        .Field("thirdSpriteRect", &Self::thirdSpriteRect, Saved)
        .Field("tintColor", &Self::tintColor, Saved)
        .Field("extraScale", &Self::extraScale, Saved)
        .Field("heatTimeX", &Self::heatTimeX, Saved)
        .Field("heatTimeY", &Self::heatTimeY, Saved)
        .Field("heatTime", &Self::heatTime, Saved)
        .Field("forceX", &Self::forceX, Saved)
        .Field("forceY", &Self::forceY, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved);
}

void EffectOptimizeMeshDisplacementScreenComp::Describe(ClassBuilder<EffectOptimizeMeshDisplacementScreenComp>& type) {
    using Self = EffectOptimizeMeshDisplacementScreenComp;
    type.Field("blendOp", &Self::blendOp, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("mainSpriteRect", &Self::mainSpriteRect, Saved)
        .Field("secondaryTexScaleOffset", &Self::secondaryTexScaleOffset, Saved)
        .Field("secondarySpriteRect", &Self::secondarySpriteRect, Saved)
        .Field("tintColor", &Self::tintColor, Saved)
        .Field("blendKeyword", &Self::blendKeyword, Saved)
        .Field("scrollForceParams", &Self::scrollForceParams, Saved)
        .Field("needUpdate", &Self::needUpdate, Saved);
}

// Besides the mesh handle, the coordinate copy is left out too, because OnEnable rebuilds it from
// channel 0.
void EffectOptimizeSineMeshComp::Describe(ClassBuilder<EffectOptimizeSineMeshComp>& type) {
    using Self = EffectOptimizeSineMeshComp;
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
        .Field("needUpdate", &Self::needUpdate, Saved);
}

// Both fields are listed because OnEnable depends on them and only the editor action fills them.
void AtlasedMeshEffect::Describe(ClassBuilder<AtlasedMeshEffect>& type) {
    type.Field("meshRenderer", &AtlasedMeshEffect::meshRenderer, Saved)
        .Field("spriteRect", &AtlasedMeshEffect::spriteRect, Saved);
}

}  // namespace EffectOptimizer
