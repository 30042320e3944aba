/*
 * Remembers the renderer's materials on waking, then on every enabling waits mDealyTime in a
 * routine before putting on mNewMaterials. Disabling goes back to the remembered list.
 */
#include "render/effects/fx/ReplaceMaterials.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

using namespace engine;

void ReplaceMaterials::Awake() {
    mRenderer = GetComponent<Renderer>();
    if (mRenderer) {
        mMaterialsList = mRenderer->GetMaterials();
    }
}

void ReplaceMaterials::OnEnable() {
    StartRoutine(ReplaceLater(mDealyTime));
}

Routine ReplaceMaterials::ReplaceLater(float delay) {
    co_await Seconds(delay);
    Replace();
}

void ReplaceMaterials::Replace() {
    if (mRenderer) {
        mRenderer->SetSharedMaterials(mNewMaterials);
    }
}

void ReplaceMaterials::OnDisable() {
    // The routine is stopped first, so a wait still running cannot put the new materials on after
    // the originals are restored.
    StopAllRoutines();
    RestoreMaterials();
}

void ReplaceMaterials::RestoreMaterials() {
    if (mRenderer) {
        mRenderer->SetSharedMaterials(mMaterialsList);
    }
}

void ReplaceMaterials::Describe(ClassBuilder<ReplaceMaterials>& type) {
    type.Field("mDealyTime", &ReplaceMaterials::mDealyTime, Saved)
        .Field("mNewMaterials", &ReplaceMaterials::mNewMaterials, Saved)
        .Field("mRenderer", &ReplaceMaterials::mRenderer, Saved);
}
