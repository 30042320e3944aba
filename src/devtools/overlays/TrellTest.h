#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// A hidden panel of render switches. F11 shows it, and so does a tap gesture: "devtools.trellTaps" (5) taps in the
/// top left corner and then one in the top right; a corner is "devtools.trellCorner" (0.15) of the screen's width
/// and height. It outlives scenes.
class TrellTest : public engine::Behaviour {
    BRASK_CLASS(TrellTest, engine::Behaviour)

public:
    /// Counts a tap, at screen pixels from the bottom left, in the opening gesture.
    void CountTap(engine::Vector2 position);

    static inline bool EnabledCheat = true;
    /// Depth write-back off.
    static inline bool EnableDontCare = false;
    int cheatCnt = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace BraskClient
