/*
 * Switches rendering features by writing global shader floats, which hold for the shaders that
 * read them until the next call.
 */
#include "render/pipeline/ShaderSwitches.h"

#include "engine/graphics/Shader.h"

using engine::Shader;

void ShadowProctector::SetShadowPassEnable(bool enable) {
    // `enable` writes ENABLE_VALUE although the property is named for disabling, so go by the
    // constants and not by the property's name. The other switches follow the same pattern.
    Shader::Globals().SetFloat(DisableShadow, enable ? ENABLE_VALUE : DISABLE_VALUE);
}

void ShadowProctector::SetLocalShadowPassEnable(bool enable) {
    Shader::Globals().SetFloat(DisableUniqShadow, enable ? ENABLE_VALUE : DISABLE_VALUE);
}

void ShadowProctector::SetDepthSampleEnalbe(bool enable) {
    Shader::Globals().SetFloat(DisableDepth, enable ? ENABLE_VALUE : DISABLE_VALUE);
}

void MirrorReflectionToggle::SetMirrorReflectionEnable(bool enable) {
    Shader::Globals().SetFloat(DisableMirrorReflection, enable ? ENABLE_VALUE : DISABLE_VALUE);
}
