#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
}

/// On the UI root. It has the canvas follow the height of a screen that is wider than 16:9, and else its width, and
/// works out by how much full-screen backgrounds must grow. Without a canvas scaler it does nothing.
class AdapterMgr : public engine::Behaviour {
    BRASK_CLASS(AdapterMgr, engine::Behaviour)

public:
    /// The last one that woke.
    static inline engine::Handle<AdapterMgr> m_Instance;

    static bool FollowsWidth();

    void ScreenChange();
    /// The platform says that the device's configuration has changed.
    void ConfigChange() { m_change = needSec; }

    engine::Handle<engine::CanvasScaler> m_CanvasScaler;
    int needSec = 10;
    int m_change = 0;
    float m_Scale = 1;   ///< Keeps its value when the screen comes back within the backgrounds' size.
    float m_Height = 0;  ///< Of the canvas, while it follows the width.
    float m_Width = 0;   ///< Of the canvas, while it follows the height.

protected:
    void Awake() override;
    void Update() override;

private:
    /// True when the size has changed.
    bool TrackScreenSize();

    float m_LastHeight = 0;
    float m_LastWidth = 0;
};
