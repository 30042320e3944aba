#pragma once

#include "cutscene/lipsync/LipSync.h"

/// The blend system of characters whose lip-sync poses move bones only: it drives no blend shapes, and is ready
/// whenever its settings change.
class BonesOnlyBlendSystem : public BlendSystem {
    BRASK_CLASS(BonesOnlyBlendSystem, BlendSystem)

public:
    void OnVariableChanged() override { isReady = true; }
};
