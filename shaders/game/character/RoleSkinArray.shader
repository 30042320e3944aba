// The baked skin of a player: the top's skin with its skin maps, and at the middle level the face too.
#pragma shader "TA/Character/RoleSkinArray"
#pragma property texture _Diffuse white
#pragma property texture _NormalMap bump
#pragma property texture _DetailNormal bump
#pragma property texture _MaterialTex white
#pragma property texture _LookUpMap white
#pragma property texture _makeupmask black
#pragma property texture _areaMask black
#define ALBEDO_ARRAY _Diffuse
#define NORMAL_ARRAY _NormalMap
#define SKIN_MAPS
#include "../include/RoleArray.glsl"
