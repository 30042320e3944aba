// The baked top, bottom and weapon of a player, and its farthest level whole.
#pragma shader "TA/Character/RoleArray"
#pragma property texture _MainTex white
#pragma property texture _BumpMap bump
#pragma property texture _PBRMap white
#define ALBEDO_ARRAY _MainTex
#define NORMAL_ARRAY _BumpMap
#define PBR_ARRAY _PBRMap
#include "../include/RoleArray.glsl"
