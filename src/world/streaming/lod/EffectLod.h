#pragma once

#include "engine/scene/Behaviour.h"

/// Marks a node of an effect as part of its high-detail layer, for `PerfTuner.CheckEffectLod`.
class EffectLod : public engine::Behaviour {
    BRASK_CLASS(EffectLod, engine::Behaviour)

public:
    bool mHightEffect = false;

    /// For every marker under `effect`, inactive ones included: level 0 hides it, level 1 shows only the markers that
    /// are not high-detail, any other level shows all.
    static void CheckEffectLod(engine::Handle<engine::GameObject> effect, int level);
};
