// A character material that takes its own shadow map.
#pragma shader "TA/Character/Hair"
#include "../include/CharacterLit.glsl"
