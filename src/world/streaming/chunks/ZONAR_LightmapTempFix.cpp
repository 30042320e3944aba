/*
 * Shifts the lightmap indices of the renderers found at start, once; those added later keep
 * theirs.
 */
#include "world/streaming/chunks/ZONAR_LightmapTempFix.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void ZONAR_LightmapTempFix::Start() {
    for (const Handle<MeshRenderer> renderer : GetGameObject()->GetComponentsInChildren<MeshRenderer>()) {
        // Indices 0 and 1 stay as they are; 2 becomes 0 and 5 becomes 3.
        if (renderer->LightmapIndex() > 1) {
            renderer->SetLightmapIndex(renderer->LightmapIndex() - kSkippedLightmaps);
        }
    }
}

void ZONAR_LightmapTempFix::Describe(ClassBuilder<ZONAR_LightmapTempFix>& /*type*/) {}
