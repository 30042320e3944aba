// Stands in for the materials whose depth is no more than their mesh.
#pragma shader "Hidden/Halvar/DepthSimpleReplace"

#pragma pass DepthOnly
#include "../include/Silhouette.glsl"
