// Shows how often each pixel is drawn, whatever stands before it (include/Overdraw.glsl). Cameras use it as their
// replacement shader.
#pragma shader "Morwen/Debug/Overdraw"
#pragma tag RenderPipeline HVPipeline

#pragma pass
#pragma blend One One
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off
#include "../include/Overdraw.glsl"
