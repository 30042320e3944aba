/*
 * Collects the renderers of the direct children at the start, then writes a time-driven multiple
 * of the base colour to their materials while a ramp is running.
 */
#include "render/effects/fx/SetEmission.h"

#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

const ShaderName kEmissionColor = "_EmissionColor";

}  // namespace

void SetEmission::Start() {
    const Transform& transform = *GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        // Every direct child must carry a renderer.
        const Handle<Renderer> renderer = transform.GetChild(i)->GetComponent<Renderer>();
        _renders.push_back(renderer);
        renderer->GetMaterial()->SetColor(kEmissionColor, color);
    }
}

void SetEmission::Update() {
    // Zero durations are changed to 1 in the fields themselves, because all three serve as
    // divisors below.
    for (float* span : {&Seconds, &LowToHigh, &HighToLow}) {
        if (*span == 0) {
            *span = 1;
        }
    }
    // Position within the cycle. With the defaults, time 5.5 gives t = 0.5 and a factor of 1 + 1 /
    // 1 * 0.5 = 1.5.
    const float t = std::fmod(Time::Now(), Seconds);
    if (t > 0 && t < LowToHigh) {
        Write(color * (Low + (High - Low) / LowToHigh * t));
    }
    // At t = 1.25 the defaults give 2 - 0.25 = 1.75. Outside both ramps nothing is written, so the
    // last colour stays.
    if (t > LowToHigh && t < HighToLow + LowToHigh) {
        Write(color * (High - (High - Low) / HighToLow * (t - LowToHigh)));
    }
}

void SetEmission::Write(const Color& emission) const {
    for (const Handle<Renderer>& renderer : _renders) {
        renderer->GetMaterial()->SetColor(kEmissionColor, emission);
    }
}

void SetEmission::Describe(ClassBuilder<SetEmission>& type) {
    type.Field("color", &SetEmission::color, Saved)
        .Field("Seconds", &SetEmission::Seconds, Saved)
        .Field("High", &SetEmission::High, Saved)
        .Field("Low", &SetEmission::Low, Saved)
        .Field("HighToLow", &SetEmission::HighToLow, Saved)
        .Field("LowToHigh", &SetEmission::LowToHigh, Saved);
}
