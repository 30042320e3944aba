// A character material that takes its own shadow map.
#pragma shader "TR/Character/skin_full"
#include "../include/CharacterLit.glsl"
