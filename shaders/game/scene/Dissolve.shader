// The scene's lit material, eaten away: where the red of _DissolveTex lies below _Dissolve (times the red of _Mask, so
// that where the mask is black nothing goes) the surface is cut out, and within _EdgeWidth of the cut it glows in
// _EdgeColor times _EdgeColorScale. At _Dissolve 0 all shows; at 1 all of the unmasked surface is gone.
#pragma shader "TR/Effect/Dissolve"
#pragma tag RenderPipeline HVPipeline
#pragma property texture _DissolveTex grey
#pragma property texture _Mask white
#pragma property float _Dissolve 0
#pragma property float _EdgeWidth 0.05
#pragma property color _EdgeColor 1 0.5 0 1
#pragma property float _EdgeColorScale 1

#pragma pass Forward
#include "../include/LitForward.glsl"

#ifdef FRAGMENT
uniform sampler2D _DissolveTex;
uniform sampler2D _Mask;
uniform float _Dissolve;
uniform float _EdgeWidth;
uniform vec4 _EdgeColor;
uniform float _EdgeColorScale;

void main() {
    float noise = texture(_DissolveTex, v_uv).r;
    float threshold = _Dissolve * texture(_Mask, v_uv).r;
    // Past 1 so that the brightest noise goes too.
    float cut = noise - threshold * 1.001;
    if (cut < 0.0) {
        discard;
    }
    Surface surface = ReadSurface();
    vec3 color = ShadeSurface(surface, ReceivedShadow(surface));
    float edge = threshold > 0.0 ? 1.0 - smoothstep(0.0, max(_EdgeWidth, 0.0001), cut) : 0.0;
    WriteColor(surface, color + _EdgeColor.rgb * _EdgeColorScale * edge);
}
#endif

#include "../include/LitPasses.glsl"
