// The overdraw view's material for transparent objects: each one adds its step wherever it covers, both faces
// (include/Overdraw.glsl).
#pragma shader "Overdraw/Transparent"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off
#include "../include/Overdraw.glsl"
