/*
 * Hands the shadow components of two namespaces, and one enum, to the engine's type registration
 * in a single call. A class added to these lists also needs its header included here.
 */
#include "render/shadows/RegisterShadowTypes.h"

#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"
#include "render/shadows/character/TACharcterPreviewMWShadowCaster.h"
#include "render/shadows/mask/MWShadowMaskDrawer.h"
#include "render/shadows/mask/MWShadowMaskRendererSetup.h"
#include "render/shadows/projector/MWProjectorForSRP.h"
#include "render/shadows/projector/MiniShadowReceiver.h"
#include "render/shadows/projector/TRLightProjector.h"
#include "render/shadows/receiver/ProjectorBase.h"
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"
#include "render/shadows/shadowprojector/MWShadowProjector.h"
#include "render/shadows/shadowprojector/MWShadowProjectorRendererSetup.h"

// The using directives let the lists name classes from both namespaces without a qualifier, so a
// name declared in both would be ambiguous.
void brask::render::RegisterShadowTypes() {
    using namespace BraskEngine;
    using namespace Halvar::SRP;
    BRASK_ENUM(RTSize, _256, _512, _1024, _2048, _4096);
    engine::Register<ClipPlanes, ProjectorBase, MeshShadowReceiver, TRLightProjector, TRMeshShadowReceiver,
                     MiniShadowReceiver>();
    engine::Register<MWShadowMaskDrawer, MWShadowMaskRendererSetup>();
    // MWCopyTransparentSRP has no header of its own: it is declared in MWCharacterUniqueShadow.h.
    engine::Register<MWShadowProjectorRendererSetup, MWShadowProjector, MWProjectorForSRP, MWExtraShadowMapCreator,
                     MWShadowCasterRendererSetup, MWShadowCaster, MWCharacterUniqueShadow, MWCopyTransparentSRP,
                     TACharcterPreviewMWShadowCaster, TACharcterPreviewMWCharacterUniqueShadow>();
}
