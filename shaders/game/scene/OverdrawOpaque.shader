// The overdraw view's material for opaque objects: they are drawn front to back and write depth, so a pixel counts
// each opaque surface that is drawn over it, not those that the depth test throws away (include/Overdraw.glsl).
#pragma shader "Overdraw/Opaque"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest LessEqual
#pragma zwrite On
#pragma cull Back
#include "../include/Overdraw.glsl"
