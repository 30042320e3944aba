/*
 * Holds what the cleaning brushes share: it switches the dirt keyword and publishes the noise
 * values, but paints nothing itself. Keyword and values are global shader state, so with several
 * drawers the last one to write decides for all.
 */
#include "world/features/collection/BaseCollectionDrawer.h"

#include "engine/graphics/Shader.h"
#include "world/features/collection/CollectionData.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

const ShaderName kDirtyPainter = "_DIRTY_PAINTER";
const ShaderName kNoiseTex = "g_DirtyNoiseTex";
const ShaderName kNoiseTexST = "g_DirtyNoiseTex_ST";
const ShaderName kNoiseMinValue = "g_DirtyNoiseMinValue";

}  // namespace

void BaseCollectionDrawer::DoInit(Handle<GameObject> obj) {
    if (!obj) {
        return;
    }
    // The brush starts switched off while the keyword goes on, so the dirt shows before the first
    // Toggle. A null relic changes nothing.
    isEnabled = false;
    Shader::EnableKeyword(kDirtyPainter);
    UpdateProperty();
}

// The base has no stroke, so it reports that nothing was touched.
Vector3 BaseCollectionDrawer::Draw(Vector3, bool) {
    return CollectionData::INVALID_TOUCH_POS;
}

void BaseCollectionDrawer::Toggle(bool isOn) {
    isEnabled = isOn;
    if (isOn) {
        Shader::EnableKeyword(kDirtyPainter);
    } else {
        // Clear is virtual, so switching off also runs a derived brush's own clearing.
        Clear();
    }
}

void BaseCollectionDrawer::Clear() {
    Shader::DisableKeyword(kDirtyPainter);
}

void BaseCollectionDrawer::UpdateProperty() {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetTexture(kNoiseTex, noiseTex);
    globals.SetVector(kNoiseTexST, noiseTex_ST);
    // Two thresholds share one vector: the defaults give (0.8, 0.8, 0, 0).
    globals.SetVector(kNoiseMinValue, {dirtyThinMinValue, dirtyThickMinValue, 0, 0});
}

void BaseCollectionDrawer::ToggleKeyword(bool isUseBakedTex) {
    // Sets the keyword alone; isEnabled stays as it was.
    Shader::GlobalKeywords().Set(kDirtyPainter, isUseBakedTex);
}

void BaseCollectionDrawer::Describe(ClassBuilder<BaseCollectionDrawer>& type) {
    type.Field("progress", &BaseCollectionDrawer::progress, Scripted)
        .Field("noiseTex", &BaseCollectionDrawer::noiseTex, Saved | Scripted)
        .Field("noiseTex_ST", &BaseCollectionDrawer::noiseTex_ST, Saved | Scripted)
        .Field("dirtyThinMinValue", &BaseCollectionDrawer::dirtyThinMinValue, Saved | Scripted)
        .Field("dirtyThickMinValue", &BaseCollectionDrawer::dirtyThickMinValue, Saved | Scripted)
        .Field("maskScale", &BaseCollectionDrawer::maskScale, Saved | Scripted)
        .Method("DoInit", &BaseCollectionDrawer::DoInit, Scripted)
        .Method("Draw", &BaseCollectionDrawer::Draw, Scripted)
        .Method("ToggleKeyword", &BaseCollectionDrawer::ToggleKeyword, Scripted);
}

}  // namespace BraskClient::Collection
