// The overdraw view's material for transparent objects: each one counts where it passes the opaque depth, and writes
// none itself (include/Overdraw.glsl).
#pragma shader "Overdraw/Transparent"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest LessEqual
#pragma zwrite Off
#pragma cull Off
#include "../include/Overdraw.glsl"
