#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class TextGraphic;
}

namespace BraskClient {

/// A frame-rate label: every `Interval` seconds it shows the rate since the last update, coloured by the first of
/// `Threshold` that the rate reaches.
class TRFPS : public engine::Behaviour {
    BRASK_CLASS(TRFPS, engine::Behaviour)

public:
    engine::Handle<engine::TextGraphic> Text;
    float Interval = 0.5f;
    std::vector<int> Threshold;
    std::vector<engine::Color> Colors;  ///< One for each threshold.

protected:
    void Update() override;

private:
    float m_timeLeft = 0;  ///< Until the next update, in scaled time.
    float m_accum = 0;     ///< Unscaled seconds since the last update.
    int m_frames = 0;
};
}  // namespace BraskClient
