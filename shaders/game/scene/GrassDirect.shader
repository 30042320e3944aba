// Grass drawn by the grass renderer in instanced draws of up to a thousand blades, each with its terrain normal and
// colour from the arrays "_Terrain_Normal" and "_Color".
#pragma shader "TA/RealTime/Grass/Direct"

#include "../include/Grass.glsl"
