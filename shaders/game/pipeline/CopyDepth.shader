// Writes a depth texture into the bound depth buffer.
#pragma shader "Hidden/Halvar/CopyDepth"

#pragma pass CopyDepth
#include "../include/FullScreen.glsl"
#pragma zwrite On
#pragma colormask 0

#ifdef FRAGMENT
uniform sampler2D _CameraDepthAttachment;
uniform vec4 _DepthUVTransform;

void main() {
    gl_FragDepth = texture(_CameraDepthAttachment, TransformUv(v_uv, _DepthUVTransform)).r;
}
#endif
