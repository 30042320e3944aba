#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

/// Eases a health bar's fill from one amount to another, out quadratically, and then disables itself.
class HPTweener : public engine::Behaviour {
    BRASK_CLASS(HPTweener, engine::Behaviour)

public:
    void SetTweener(float start, float end, float duration, engine::Handle<engine::Image> image,
                    engine::Handle<engine::GameObject> go);

    engine::Handle<engine::Image> TargetImage;
    engine::Handle<engine::GameObject> TargetGo;  ///< Deactivated at the end, when given.
    float m_startFill = 0;                        ///< "Start"
    float m_endFill = 0;                          ///< "End"
    float Duration = 0;
    bool IsIgnoreTimeScale = false;

protected:
    void Update() override;

private:
    void WriteFill(float fill) const;

    bool m_isStart = false;
    float m_timer = 0;
};
