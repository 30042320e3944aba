#include "devtools/stats/TRFPS.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Time.h"

#include <cmath>
#include <string>

namespace BraskClient {

using namespace engine;

void TRFPS::Update() {
    m_timeLeft -= Time::DeltaTime();
    m_accum += Time::UnscaledDeltaTime();
    ++m_frames;
    if (m_timeLeft > 0 || m_accum == 0) {
        return;
    }
    const double rate = m_frames / static_cast<double>(m_accum);
    m_timeLeft = Interval;
    m_accum = 0;
    m_frames = 0;
    if (Text) {
        Text->SetText(std::to_string(static_cast<int64_t>(std::trunc(rate))));
    }
    for (size_t i = 0; i < Threshold.size(); ++i) {
        if (rate >= Threshold[i]) {
            if (Text && i < Colors.size()) {
                Text->SetColor(Colors[i]);
            }
            break;
        }
    }
}

void TRFPS::Describe(ClassBuilder<TRFPS>& type) {
    type.Field("Text", &TRFPS::Text, Saved | Scripted)
        .Field("Interval", &TRFPS::Interval, Saved | Scripted)
        .Field("Threshold", &TRFPS::Threshold, Saved | Scripted)
        .Field("Colors", &TRFPS::Colors, Saved | Scripted);
}

}  // namespace BraskClient
