// The wrinkles that a face's blend shapes bring. `_NormalBlendMap` holds the face's normals with every wrinkle shown,
// and `_NormalBlendMask` the places of four kinds: red the brows, green the mouth, blue the eyes and alpha the nose. The
// face's normal turns toward the wrinkled one as far as the blend shape of that place is weighed in; the face's
// `Normalblend` component passes those weights. A face without a normal map has no wrinkles.

#pragma keywords _NORMALBLEND

#if defined(FRAGMENT) && defined(_NORMALBLEND) && defined(_NORMALMAP)

uniform sampler2D _NormalBlendMap;
uniform sampler2D _NormalBlendMask;
uniform float _NormalBlendBrowdown;
uniform float _NormalBlendMouthSmile;
uniform float _NormalBlendJawopen;
uniform float _NormalBlendEyeBlink;
uniform float _NormalBlendNoseSneer;

#endif

void NormalBlend(inout Surface surface) {
#if defined(FRAGMENT) && defined(_NORMALBLEND) && defined(_NORMALMAP)
    vec4 weights = vec4(_NormalBlendBrowdown, max(_NormalBlendMouthSmile, _NormalBlendJawopen), _NormalBlendEyeBlink,
                        _NormalBlendNoseSneer);
    float weight = clamp(dot(texture(_NormalBlendMask, v_uv), weights), 0.0, 1.0);
    vec3 bump = texture(_NormalBlendMap, v_uv).xyz * 2.0 - 1.0;
    vec3 wrinkled = mat3(v_tangent.xyz, cross(v_normal, v_tangent.xyz) * v_tangent.w, v_normal) * bump;
    surface.normal = normalize(mix(surface.normal, normalize(gl_FrontFacing ? wrinkled : -wrinkled), weight));
#endif
}
