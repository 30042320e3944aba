/*
 * Lets a caster withdraw from the character it was bound to, and describes the marker component
 * and its inert neighbour to the engine's type system.
 */
#include "render/shadows/character/MWCharacterUniqueShadow.h"

#include "render/shadows/character/MWShadowCaster.h"

using namespace engine;

namespace BraskEngine {

void MWCharacterUniqueShadow::UnBind(Handle<MWShadowCaster> caster) {
    // Another caster may have bound itself since, as Bind simply overwrites; a late call from the
    // earlier one must not remove it.
    if (BindedShadowCaster == caster) {
        BindedShadowCaster = nullptr;
    }
}

void MWCharacterUniqueShadow::Describe(ClassBuilder<MWCharacterUniqueShadow>& type) {
    type.Name("MWCharacterUniqueShadow")
        .Field("UNIQUE_SHADOW_KEYWORDS", &UNIQUE_SHADOW_KEYWORDS, Scripted)
        .Field("BindedShadowCaster", &MWCharacterUniqueShadow::BindedShadowCaster, Saved | Scripted)
        .Method("Bind", &MWCharacterUniqueShadow::Bind, Scripted)
        .Method("UnBind", &MWCharacterUniqueShadow::UnBind, Scripted)
        .Method("EnableUniqueShadow", Overload<>(&MWCharacterUniqueShadow::EnableUniqueShadow), Scripted)
        .Method("EnableUniqueShadow", Overload<Handle<Renderer>, bool>(&MWCharacterUniqueShadow::EnableUniqueShadow),
                Scripted)
        .Method("DisableUniqueShadow", &MWCharacterUniqueShadow::DisableUniqueShadow, Scripted);
}

void MWCopyTransparentSRP::Describe(ClassBuilder<MWCopyTransparentSRP>& type) {
    type.Name("MWCopyTransparentSRP");
}

}  // namespace BraskEngine
