#include "render/shadows/RegisterShadowTypes.h"

#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"

void brask::render::RegisterShadowTypes() {
    using namespace BraskEngine;
    using namespace Halvar::SRP;
    engine::Register<MWShadowCasterRendererSetup, MWShadowCaster, MWCharacterUniqueShadow, MWCopyTransparentSRP>();
}
