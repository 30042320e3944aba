/*
 * Writes the defect and dirt settings into the materials in `CollectionData::allMats`. `DoInit`
 * sets the keyword and textures, then calls `UpdateProperty` for the colours and amounts, which
 * can be repeated on its own. `CollectionData::DoInit` must have run before, since with an empty
 * list both loops do nothing.
 */
#include "world/features/collection/CollectionDefective.h"

#include "engine/graphics/Material.h"
#include "world/features/collection/CollectionData.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

const ShaderName kUsingDefective = "_USING_DEFECTIVE";
const ShaderName kDefectiveAlbedoTex = "_DefectiveAlbedoTex";
const ShaderName kDefectiveNormalTex = "_DefectiveNormalTex";
const ShaderName kDefectivePBRTex = "_DefectivePBRTex";
const ShaderName kDefectiveMaskTex = "_DefectiveMaskTex";
const ShaderName kDefectiveMaskTexST = "_DefectiveMaskTex_ST";
const ShaderName kDirtMap = "_DirtMap";
const ShaderName kDirtHeight = "_DirtHeight";
const ShaderName kDirtPBR = "_DirtPBR";
const ShaderName kDirtColor = "_DirtColor";
const ShaderName kDirtPercent = "_DirtPercent";
const ShaderName kThinDirtColor = "_ThinDirtColor";
const ShaderName kThinDirtPercent = "_ThinDirtPercent";

}  // namespace

void CollectionDefective::DoInit(bool isOn, int type, Vector4 tileOffset) {
    // The type matters only when the look is switched on. With three sets, type 3 returns here if
    // `isOn` is true, but with `isOn` false it goes on and switches the look off.
    if (isOn && (type < 0 || type >= static_cast<int>(Infos.size()))) {
        return;
    }
    for (const Handle<Material> material : CollectionData::allMats) {
        if (!material) {
            continue;
        }
        if (isOn) {
            const Info& look = Infos[type];
            material->EnableKeyword(kUsingDefective);
            material->SetTexture(kDefectiveAlbedoTex, look.albedoTex);
            material->SetTexture(kDefectiveNormalTex, look.normalTex);
            material->SetTexture(kDefectivePBRTex, look.rmaTex);
            material->SetTexture(kDefectiveMaskTex, look.maskTex);
            // The tiling applies to the mask alone; the other defect textures get none here.
            material->SetVector(kDefectiveMaskTexST, tileOffset);
        } else {
            // Only the keyword is taken back; defect textures set earlier stay on the material.
            material->DisableKeyword(kUsingDefective);
        }
        // Dirt does not depend on `isOn`. The `normalTex` slot of `dirtyInfo` feeds the height
        // property, not a normal map.
        material->SetTexture(kDirtMap, dirtyInfo.albedoTex);
        material->SetTexture(kDirtHeight, dirtyInfo.normalTex);
        material->SetTexture(kDirtPBR, dirtyInfo.rmaTex);
    }
    UpdateProperty();
}

// Copies the fields as they are now, so a change to one of them shows after the next call without
// a new `DoInit`.
void CollectionDefective::UpdateProperty() {
    for (const Handle<Material> material : CollectionData::allMats) {
        if (!material) {
            continue;
        }
        material->SetColor(kDirtColor, _DirtColor);
        material->SetFloat(kDirtPercent, _DirtPercent);
        material->SetColor(kThinDirtColor, _ThinDirtColor);
        material->SetFloat(kThinDirtPercent, _ThinDirtPercent);
    }
}

void CollectionDefective::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("albedoTex", &Info::albedoTex, Saved | Scripted)
        .Field("normalTex", &Info::normalTex, Saved | Scripted)
        .Field("rmaTex", &Info::rmaTex, Saved | Scripted)
        .Field("maskTex", &Info::maskTex, Saved | Scripted);
}

void CollectionDefective::Describe(ClassBuilder<CollectionDefective>& type) {
    type.Field("Infos", &CollectionDefective::Infos, Saved | Scripted)
        .Field("dirtyInfo", &CollectionDefective::dirtyInfo, Saved | Scripted)
        .Field("_DirtColor", &CollectionDefective::_DirtColor, Saved | Scripted)
        .Field("_ThinDirtColor", &CollectionDefective::_ThinDirtColor, Saved | Scripted)
        .Field("_DirtPercent", &CollectionDefective::_DirtPercent, Saved | Scripted)
        .Field("_ThinDirtPercent", &CollectionDefective::_ThinDirtPercent, Saved | Scripted)
        .Method("DoInit", &CollectionDefective::DoInit, Scripted);
}

}  // namespace BraskClient::Collection
