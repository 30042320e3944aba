/*
 * Sets the main texture's offset and tiling every frame from the current time; the object must
 * carry a renderer.
 */
#include "render/effects/fx/ScrollUV.h"

#include "engine/graphics/Renderer.h"
#include "engine/scene/Time.h"

using namespace engine;

void ScrollUV::Start() {
    _render = GetComponent<Renderer>();
}

void ScrollUV::Update() {
    // The offset comes from absolute time, not a running sum, so frame rate does not alter it: 4
    // seconds at speed 0.5 give 2.
    const float t = Time::Now();
    Material& material = *_render->GetMaterial();
    material.SetMainTextureOffset({t * scrollSpeed_X, t * scrollSpeed_Y});
    material.SetMainTextureScale({waveScale, waveScale});
}

void ScrollUV::Describe(ClassBuilder<ScrollUV>& type) {
    type.Field("scrollSpeed_X", &ScrollUV::scrollSpeed_X, Saved)
        .Field("scrollSpeed_Y", &ScrollUV::scrollSpeed_Y, Saved)
        .Field("waveScale", &ScrollUV::waveScale, Saved)
        .Field("_render", &ScrollUV::_render, Saved);
}
