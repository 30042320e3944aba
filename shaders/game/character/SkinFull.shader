// A character material that takes its own shadow map, and on a face its makeup (FaceSkin.glsl).
#pragma shader "TA/Character/Skin_full"
#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "../include/FaceSkin.glsl"
#include "../include/CharacterForward.glsl"

#include "../include/LitPasses.glsl"
