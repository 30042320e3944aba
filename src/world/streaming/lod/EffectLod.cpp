/*
 * Switches the marked objects under an effect on or off by a requested level.
 */
#include "world/streaming/lod/EffectLod.h"

#include "engine/scene/GameObject.h"

using namespace engine;

void EffectLod::CheckEffectLod(Handle<GameObject> effect, int level) {
    if (!effect) {
        return;
    }
    for (const Handle<EffectLod> marker : effect->GetComponentsInChildren<EffectLod>(true)) {
        // At level 1 a marker with mHightEffect set is hidden; at 2 or -1 it shows.
        const bool active = level == 1 ? !marker->mHightEffect : level != 0;
        marker->GetGameObject()->SetActive(active);
    }
}

void EffectLod::Describe(ClassBuilder<EffectLod>& type) {
    type.Field("mHightEffect", &EffectLod::mHightEffect, Saved);
}
