// A character material that takes its own shadow map.
#pragma shader "TA/Character/Skin_full"
#include "../include/CharacterLit.glsl"
