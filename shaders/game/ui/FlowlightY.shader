// An image with two bands of light that sweep across it along y.
#pragma shader "UI/Unlit/FlowlightY"
#define FLOW_ALONG_Y
#include "FlowLight.glsl"
