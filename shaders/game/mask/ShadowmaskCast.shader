// A solid mesh during a shadow-mask bake.
#pragma shader "Morwen/ShadowmaskCast"
#include "../include/ShadowmaskCast.glsl"
