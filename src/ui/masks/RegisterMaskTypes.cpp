/*
 * Registers the component types of the masks folder with the engine, all in a single call.
 */
#include "ui/masks/RegisterMaskTypes.h"

#include "ui/masks/MWMeshRenderQueue.h"
#include "ui/masks/MWParticleRectMask2D.h"
#include "ui/masks/MaskEffect.h"
#include "ui/masks/SoftMaskableParticles.h"

void brask::ui::RegisterMaskTypes() {
    engine::Register<Morwen::UI::MWParticleRectMask2D, MaskEffect, SoftMaskableParticles, MWMeshRenderQueue>();
}
