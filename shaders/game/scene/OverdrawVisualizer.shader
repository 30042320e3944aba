// Shows an overdraw picture on the screen: the count, read from the red channel, in the colour _VisualizeMask.
#pragma shader "Overdraw/Visualizer"
#pragma property color _VisualizeMask 1 0 0 1

#pragma pass
#include "engine/UI.glsl"

#ifdef FRAGMENT
uniform vec4 _VisualizeMask;

void main() {
    float count = texture(_MainTex, v_uv).r;
    o_color = vec4(count * _VisualizeMask.rgb, 1.0);
}
#endif
