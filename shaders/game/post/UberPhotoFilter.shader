// Brings a picture that the uber pass has composed and encoded into the destination; the photo filters add to it.
#pragma shader "Hidden/PostProcessing/UberPhotoFilter"

#pragma pass UberPhotoFilter
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _UVTransform;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, TransformUv(v_uv, _UVTransform));
}
#endif
