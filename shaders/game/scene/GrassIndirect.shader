// Grass drawn by the grass renderer in indirect draws, which reads its blades from "_MatrixBuffer", "_NormalBuffer"
// and "_ColorBuffer".
#pragma shader "TA/RealTime/Grass/Indirect"

#define GRASS_INDIRECT
#include "../include/Grass.glsl"
