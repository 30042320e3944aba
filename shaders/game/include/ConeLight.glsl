// The light that a volumetric beam throws on the surfaces inside it, while a beam publishes itself
// (_CONE_EFFECT_LIGHT). The beam starts at the light's position and opens along its forward vector, whose w is the
// beam's half angle in radians; the position's w is the strength of what it throws.

#pragma keywords _CONE_EFFECT_LIGHT

#ifdef FRAGMENT
uniform vec4 _VolumetricLightForward;
uniform vec4 _VolumetricLightPos;
uniform vec4 _VolumetricLightColor;

vec3 ConeLight(Surface surface) {
#ifdef _CONE_EFFECT_LIGHT
    float scale = length(_VolumetricLightForward.xyz);
    vec3 offset = surface.position - _VolumetricLightPos.xyz;
    float along = dot(offset, _VolumetricLightForward.xyz) / max(scale, 1e-5);
    if (scale <= 0.0 || along <= 0.0) {
        return vec3(0.0);
    }
    float angle = acos(clamp(along / max(length(offset), 1e-5), -1.0, 1.0));
    float inside = 1.0 - smoothstep(0.8 * _VolumetricLightForward.w, _VolumetricLightForward.w, angle);
    float facing = saturate(dot(surface.normal, -normalize(offset)));
    // Half as strong at ten units along the beam, a tenth at thirty.
    float fade = 1.0 / (1.0 + 0.01 * along * along);
    return surface.diffuse * _VolumetricLightColor.rgb * (_VolumetricLightPos.w * inside * facing * fade);
#else
    return vec3(0.0);
#endif
}
#endif
