// A character material that takes its own shadow map, and that a death can dissolve.
#pragma shader "TA/Character/Cloth"
#define CHARACTER_DISSOLVE
#include "../include/CharacterLit.glsl"
