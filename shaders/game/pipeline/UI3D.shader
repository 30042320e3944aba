// Stands in for the materials of the UI that lives in the scene. It is drawn on the window after the post effects, where
// the scene's depth is no longer attached.
#pragma shader "Hidden/Halvar/UI3D"

#include "engine/UI.glsl"

#pragma pass UI3D
#pragma ztest Always
#include "../include/SceneDepth.glsl"

#ifdef FRAGMENT
// Keeps what lies flat on a surface, or wrote its own depth, from hiding behind it. A share of the distance.
const float DEPTH_SLACK = 0.01;

void main() {
    float sceneDistance = LinearEyeDepth(SceneDepth(ScreenUv(v_clipPosition)));
    if (IsOn(_Disable_Depth) && LinearEyeDepth(gl_FragCoord.z) > sceneDistance * (1.0 + DEPTH_SLACK)) {
        discard;
    }
    o_color = EncodeOutput(GraphicColor());
}
#endif
