// A face's makeup, layered over its skin in the fragment stage: the skin tint, then eyeliner, eyeshadow, blush,
// applique, beard and lips, in the order in which the makeup bake draws them, so that a baked face shows what the live
// one does. The values come from the face renderer's property block, and the layer colours also from the editor's
// globals, so none is declared here: a declared property would hide the global. Being undeclared, the colours arrive
// as they were given, in sRGB, and are made linear here.
//
// A layer of w by h pixels lies where the makeup bake draws it on a 1024-unit face map: from u = 0.25 to 0.25 + w / 1024
// and from v = 0.5 - h / 1024 to 0.5 (the lips' from u = 0.375, below v = 0.375). The applique is placed by
// "_AppliqueTex_ST" as a tiling and offset of the face map and turned by "_Rotate" radians about its centre. A layer
// without a texture, or with a single texel, is left out, and its density scales its alpha.

#ifdef FRAGMENT

uniform sampler2D _AppliqueTex;
uniform sampler2D _EyelinerTex;
uniform sampler2D _EyeshadowTex;
uniform sampler2D _BlushTex;
uniform sampler2D _BeardTex;
uniform sampler2D _lipStyleTex;
uniform vec4 _AppliqueTex_TexelSize;
uniform vec4 _EyelinerTex_TexelSize;
uniform vec4 _EyeshadowTex_TexelSize;
uniform vec4 _BlushTex_TexelSize;
uniform vec4 _BeardTex_TexelSize;
uniform vec4 _lipStyleTex_TexelSize;
uniform vec4 _AppliqueTex_ST;
uniform vec4 _Applique_Color;
uniform vec4 _Eyeliner_Color;
uniform vec4 _Eyeshadow_Color;
uniform vec4 _Blush_Color;
uniform vec4 _Beard_Color;
uniform vec4 _lipStyle_Color;
uniform vec4 _SkinColor;
uniform float _AppliqueDensity;
uniform float _EyelinerDensity;
uniform float _EyeshadowDensity;
uniform float _BlushDensity;
uniform float _BeardDensity;
uniform float _lipStyleDensity;
uniform float _SkinColorScale;
uniform float _Rotate;

const float kFaceMapUnits = 1024.0;

// The skin colour brought towards itself times the tint, by the tint's strength.
vec3 FaceSkinTint(vec3 base, vec4 tint, float strength) {
    return mix(base, base * GammaToLinear(tint.rgb), clamp(strength, 0.0, 1.0));
}

// One layer over the colour below it: its texel in the layer's colour, as opaque as its alpha times the density.
vec3 FaceLayer(vec3 below, vec4 texel, vec4 color, float density) {
    return mix(below, texel.rgb * GammaToLinear(color.rgb), clamp(texel.a * density, 0.0, 1.0));
}

// Where a point of the face map falls on a layer whose top left corner lies at `corner` in face-map units (from the
// top left) and whose size is its texture's; outside [0, 1] it misses the layer.
vec2 FaceLayerUv(vec2 uv, vec2 corner, vec4 texelSize) {
    vec2 size = texelSize.zw / kFaceMapUnits;
    vec2 bottomLeft = vec2(corner.x / kFaceMapUnits, 1.0 - corner.y / kFaceMapUnits - size.y);
    return (uv - bottomLeft) / size;
}

// An unset texture reads as a single black texel, as does the editor's "none": neither is a layer.
bool FaceHasLayer(vec4 texelSize) {
    return texelSize.z > 1.0 || texelSize.w > 1.0;
}

bool FaceOnLayer(vec2 layerUv) {
    return all(greaterThanEqual(layerUv, vec2(0.0))) && all(lessThanEqual(layerUv, vec2(1.0)));
}

vec3 FacePlacedLayer(vec3 below, vec2 uv, sampler2D layer, vec4 texelSize, vec2 corner, vec4 color, float density) {
    if (!FaceHasLayer(texelSize)) {
        return below;
    }
    vec2 layerUv = FaceLayerUv(uv, corner, texelSize);
    return FaceOnLayer(layerUv) ? FaceLayer(below, texture(layer, layerUv), color, density) : below;
}

vec2 FaceAppliqueUv(vec2 uv, vec4 scaleOffset, float radians) {
    vec2 placed = uv * scaleOffset.xy + scaleOffset.zw - 0.5;
    float c = cos(radians);
    float s = sin(radians);
    return vec2(c * placed.x - s * placed.y, s * placed.x + c * placed.y) + 0.5;
}

vec3 FaceMakeup(vec3 skin, vec2 uv) {
    vec3 color = FaceSkinTint(skin, _SkinColor, _SkinColorScale);
    color = FacePlacedLayer(color, uv, _EyelinerTex, _EyelinerTex_TexelSize, vec2(256.0, 512.0), _Eyeliner_Color,
                            _EyelinerDensity);
    color = FacePlacedLayer(color, uv, _EyeshadowTex, _EyeshadowTex_TexelSize, vec2(256.0, 512.0), _Eyeshadow_Color,
                            _EyeshadowDensity);
    color = FacePlacedLayer(color, uv, _BlushTex, _BlushTex_TexelSize, vec2(256.0, 512.0), _Blush_Color, _BlushDensity);
    if (FaceHasLayer(_AppliqueTex_TexelSize)) {
        vec2 appliqueUv = FaceAppliqueUv(uv, _AppliqueTex_ST, _Rotate);
        if (FaceOnLayer(appliqueUv)) {
            color = FaceLayer(color, texture(_AppliqueTex, appliqueUv), _Applique_Color, _AppliqueDensity);
        }
    }
    color = FacePlacedLayer(color, uv, _BeardTex, _BeardTex_TexelSize, vec2(256.0, 512.0), _Beard_Color, _BeardDensity);
    return FacePlacedLayer(color, uv, _lipStyleTex, _lipStyleTex_TexelSize, vec2(384.0, 640.0), _lipStyle_Color,
                           _lipStyleDensity);
}

#endif
