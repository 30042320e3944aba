/*
 * Finds the clipping region once, at start, and hands it the plain and the skinned mesh renderer
 * of this object, whichever exist. Later moves of the region are not followed from here.
 */
#include "ui/masks/MWMeshRenderQueue.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "ui/masks/MWParticleRectMask2D.h"

using namespace engine;

void MWMeshRenderQueue::Start() {
    const Handle<Morwen::UI::MWParticleRectMask2D> mask = GetComponentInParent<Morwen::UI::MWParticleRectMask2D>();
    if (!mask) {
        // Without a region the material stays untouched.
        return;
    }
    if (const Handle<MeshRenderer> mesh = GetComponent<MeshRenderer>()) {
        mask->NotifyModifyMaterial(*mesh);
    }
    if (const Handle<SkinnedMeshRenderer> skinned = GetComponent<SkinnedMeshRenderer>()) {
        mask->NotifyModifyMaterial(*skinned);
    }
}

void MWMeshRenderQueue::Describe(ClassBuilder<MWMeshRenderQueue>& type) {
    type.Name("MWMeshRenderQueue").Field("sortingOrder", &MWMeshRenderQueue::sortingOrder, Saved);
}
