// A character material that takes its own shadow map.
#pragma shader "TA/Character/Cloth"
#include "../include/CharacterLit.glsl"
