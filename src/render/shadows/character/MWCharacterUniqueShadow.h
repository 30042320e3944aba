#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace BraskEngine {

class MWShadowCaster;

/// Marks the player's object with the caster that gives it a shadow map of its own.
class MWCharacterUniqueShadow : public engine::Behaviour {
    BRASK_CLASS(MWCharacterUniqueShadow, engine::Behaviour)

public:
    static constexpr std::string_view UNIQUE_SHADOW_KEYWORDS = "_UNIQUE_CHAR_SHADOW";

    void Bind(engine::Handle<MWShadowCaster> caster) { BindedShadowCaster = caster; }
    /// Only when it is the bound one.
    void UnBind(engine::Handle<MWShadowCaster> caster);

    // The caster decides the keywords itself, at each refit; the character still reports its changes here.
    void EnableUniqueShadow(engine::Handle<engine::Renderer>, bool) {}
    void EnableUniqueShadow() {}
    void DisableUniqueShadow() {}

    engine::Handle<MWShadowCaster> BindedShadowCaster;
};

/// Kept beside the shadow casters for scenes that carry it. It does nothing.
class MWCopyTransparentSRP : public engine::Behaviour {
    BRASK_CLASS(MWCopyTransparentSRP, engine::Behaviour)
};

}  // namespace BraskEngine
