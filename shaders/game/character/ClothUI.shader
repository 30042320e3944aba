// A character material that takes its own shadow map.
#pragma shader "TA/Character/Cloth_UI"
#include "../include/CharacterLit.glsl"
