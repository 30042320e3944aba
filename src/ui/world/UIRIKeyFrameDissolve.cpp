/*
 * Copies plain fields to the shader properties of one material, so that a changed field shows from
 * the next `Update` on. Enabling puts the material on the object's image; after that the fields
 * are written every frame, changed or not. The values go into the material that `riMat` refers to,
 * so two components that share it overwrite each other's.
 */
#include "ui/world/UIRIKeyFrameDissolve.h"

#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Material.h"
#include "engine/object/MathTypes.h"

using namespace engine;

void UIRIKeyFrameDissolve::OnEnable() {
    ri = GetComponent<RawImage>();
    // Both handles are needed here, while `Update` asks for `riMat` alone. `_EnableLinear` is set
    // at once; the other properties wait for `Update`.
    if (ri && riMat) {
        ri->SetMaterial(riMat);
        riMat->SetFloat("_EnableLinear", LinearOneGammaZero);
    }
}

void UIRIKeyFrameDissolve::Update() {
    if (!riMat) {
        return;
    }
    Material& material = *riMat;
    material.SetColor("_TintColor", TintColor);
    material.SetFloat("_EnableLinear", LinearOneGammaZero);
    material.SetFloat("_SamplerScale", SamplerScale);
    material.SetFloat("_SamplerOffset", SamplerOffset);
    material.SetFloat("_OpacityFactor", OpacityFactor);
    material.SetFloat("_Threshold", Threshold);
    material.SetFloat("_EdgeShape", EdgeShape);
    material.SetFloat("_EdgeWidth", EdgeWidth);
    material.SetFloat("_DirX", DirX);
    material.SetFloat("_DirY", DirY);
    material.SetFloat("_PosX", PosX);
    material.SetFloat("_PosY", PosY);
    // Field and property names can differ: `IfDisappear` feeds `_DisappearIfOn`, and `IfBreak`
    // feeds `_Break`.
    material.SetInt("_DisappearIfOn", IfDisappear);
    material.SetInt("_VecOrPos", VecOrPos);
    material.SetInt("_Break", IfBreak);
    material.SetInt("_EdgeColorIfOn", IfEdgeColor);
    material.SetColor("_EdgeColorA", EdgeColorA);
}

void UIRIKeyFrameDissolve::Describe(ClassBuilder<UIRIKeyFrameDissolve>& type) {
    using Self = UIRIKeyFrameDissolve;
    // Animation clips find the fields by these strings, so a clip that keys an old name loses its
    // field after a rename.
    type.Field("riMat", &Self::riMat, Saved)
        .Field("LinearOneGammaZero", &Self::LinearOneGammaZero, Saved)
        .Field("TintColor", &Self::TintColor, Saved)
        .Field("SamplerScale", &Self::SamplerScale, Saved)
        .Field("SamplerOffset", &Self::SamplerOffset, Saved)
        .Field("OpacityFactor", &Self::OpacityFactor, Saved)
        .Field("Threshold", &Self::Threshold, Saved)
        .Field("EdgeShape", &Self::EdgeShape, Saved)
        .Field("EdgeWidth", &Self::EdgeWidth, Saved)
        .Field("DirX", &Self::DirX, Saved)
        .Field("DirY", &Self::DirY, Saved)
        .Field("PosX", &Self::PosX, Saved)
        .Field("PosY", &Self::PosY, Saved)
        .Field("IfDisappear", &Self::IfDisappear, Saved)
        .Field("VecOrPos", &Self::VecOrPos, Saved)
        .Field("IfBreak", &Self::IfBreak, Saved)
        .Field("IfEdgeColor", &Self::IfEdgeColor, Saved)
        .Field("EdgeColorA", &Self::EdgeColorA, Saved)
        .Field("ri", &Self::ri, Saved);
}
