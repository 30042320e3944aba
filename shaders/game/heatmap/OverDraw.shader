// The overdraw heat map: the shader that every material takes while the view is on. Each surface adds its step
// wherever it covers, whatever stands before it, so a pixel is as bright as the surfaces drawn over it
// (include/Overdraw.glsl).
#pragma shader "MorwenKit/Heatmap/OverDraw"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off
#include "../include/Overdraw.glsl"
