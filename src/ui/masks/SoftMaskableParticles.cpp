/*
 * On enabling, has the soft mask fill one property block and gives that block to each listed
 * renderer. The mask is the saved one or, failing that, the first enabled one that `FindSoftMask`
 * meets among the parents; with no mask or no renderers, nothing is written.
 */
#include "ui/masks/SoftMaskableParticles.h"

#include "engine/canvas/masks/SoftMask.h"
#include "engine/graphics/Renderer.h"

using namespace engine;

void SoftMaskableParticles::ExecuteEditorAction() {
    rendererList = GetComponentsInChildren<Renderer>(true);
    softMask = FindSoftMask();
}

void SoftMaskableParticles::OnEnable() {
    if (rendererList.empty()) {
        return;
    }
    if (!softMask) {
        softMask = FindSoftMask();
    }
    if (!softMask) {
        return;
    }
    MaterialPropertyBlock block;
    softMask->Apply(block);
    block.SetFloat("_Stencil", 1);
    for (const Handle<Renderer> renderer : rendererList) {
        if (renderer) {
            renderer->SetPropertyBlock(block);
        }
    }
}

Handle<SoftMask> SoftMaskableParticles::FindSoftMask() const {
    // The search takes in inactive objects too, so a mask's own switch is tested here.
    for (const Handle<SoftMask> mask : GetComponentsInParent<SoftMask>(true)) {
        if (mask->IsEnabled()) {
            return mask;
        }
    }
    return nullptr;
}

void SoftMaskableParticles::Describe(ClassBuilder<SoftMaskableParticles>& type) {
    type.Field("rendererList", &SoftMaskableParticles::rendererList, Saved)
        .Field("softMask", &SoftMaskableParticles::softMask, Saved);
}
