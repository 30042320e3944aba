#pragma once

#include "engine/gui/GuiStyle.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace BraskClient {

/// A developer's statistics panel down the right of the screen: frame rate, network totals and rates, quality level,
/// resolution, bundles, Lua objects and memory, the heap and the device.
class TestFPS : public engine::Behaviour {
    BRASK_CLASS(TestFPS, engine::Behaviour)

public:
    /// One line of the panel.
    struct Line {
        float y = 0;
        std::string text;
    };
    /// The lines as the next GUI pass draws them, by their top.
    std::vector<Line> Lines() const;

    /// Every second: the bytes of the game server's connection in the last second.
    void UpdateNetRates();
    /// Every second: the Lua state's memory, and the heap.
    void UpdateMemory();
    /// Every ten seconds: forgets the Lua values of destroyed objects.
    void CollectLuaObjects();

    float updateInterval = 0.5f;  ///< Seconds per frame-rate sample.
    float updateIntervalNet = 1;
    float m_accum = 0;
    int m_frames = 0;
    float m_timeleft = 0;
    std::string m_format;
    double m_lastReceive = 0;
    double m_lastSend = 0;
    double m_perReceive = 0;
    double m_perSend = 0;
    int64_t m_useMemory = 0;  ///< MiB of the heap.
    std::string m_curMem;
    engine::GuiStyle m_style;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace BraskClient
