#pragma once

#include "engine/graphics/ShaderName.h"

namespace Halvar::SRP {

/// The lighting and shadow keywords.
struct TRKeywordStrings {
    static inline const engine::ShaderName AdditionalLightsVertex = "_ADDITIONAL_LIGHTS_VERTEX";
    static inline const engine::ShaderName AdditionalLightsPixel = "_ADDITIONAL_LIGHTS";
    static inline const engine::ShaderName MainLightCookie = "_MAIN_LIGHT_COOKIE";
    static inline const engine::ShaderName DirectionalShadows = "_SHADOWS_ENABLED";
    static inline const engine::ShaderName LocalShadows = "_LOCAL_SHADOWS_ENABLED";
    static inline const engine::ShaderName SoftShadows = "_SHADOWS_SOFT";
    static inline const engine::ShaderName CascadeShadows = "_SHADOWS_CASCADE";
};

}  // namespace Halvar::SRP

/// The global floats that tell shaders whether a shadow map or the depth texture holds this frame's content.
struct ShadowProctector {
    static constexpr float ENABLE_VALUE = 0;
    static constexpr float DISABLE_VALUE = 10;

    static inline const engine::ShaderName DisableDepth = "_Disable_Depth";
    static inline const engine::ShaderName DisableShadow = "_Disable_Shadow";
    static inline const engine::ShaderName DisableAdditionalShadow = "_Disable_Additional_Shadow";
    static inline const engine::ShaderName DisableUniqShadow = "_Disable_Uniq_Shadow";

    /// The main light's map.
    static void SetShadowPassEnable(bool enable);
    /// A character's own map.
    static void SetLocalShadowPassEnable(bool enable);
    static void SetDepthSampleEnalbe(bool enable);
};

/// The same for the picture in a mirror.
struct MirrorReflectionToggle {
    static constexpr float ENABLE_VALUE = 0;
    static constexpr float DISABLE_VALUE = 10;

    static inline const engine::ShaderName DisableMirrorReflection = "_Disable_Mirror_Reflection";

    static void SetMirrorReflectionEnable(bool enable);
};
