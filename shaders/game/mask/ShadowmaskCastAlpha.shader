// A cut-out mesh during a shadow-mask bake, with its own "_MainTex" and "_Cutoff".
#pragma shader "Morwen/ShadowmaskCastAlpha"
#ifndef _ALPHATEST_ON
#define _ALPHATEST_ON
#endif
#include "../include/ShadowmaskCast.glsl"
