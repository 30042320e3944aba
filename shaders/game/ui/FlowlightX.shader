// An image with two bands of light that sweep across it along x.
#pragma shader "UI/Unlit/FlowlightX"
#include "FlowLight.glsl"
