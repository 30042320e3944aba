// A character material that takes its own shadow map.
#pragma shader "TR/Character/skin_full_MakeUp"
#include "../include/CharacterLit.glsl"
