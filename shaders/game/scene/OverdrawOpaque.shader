// The overdraw view's material for opaque objects: each one adds its step wherever it covers, whatever stands before
// it, so a pixel counts every surface drawn over it (include/Overdraw.glsl). Back faces are left out as the objects'
// own materials leave them.
#pragma shader "Overdraw/Opaque"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest Always
#pragma zwrite Off
#pragma cull Back
#include "../include/Overdraw.glsl"
