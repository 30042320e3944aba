#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Camera;
}

class DXDepthOfField;

/// Steps a camera's field of view through zoom levels on request, and drives the scene's depth of field with it: on
/// from the first level up, its focus drawn in as the zoom goes.
class DOFCtrl : public engine::Behaviour {
    BRASK_CLASS(DOFCtrl, engine::Behaviour)

public:
    bool m_actionUp = false;
    bool m_actionDown = false;
    int m_currLevel = 0;
    int m_targetLevel = 0;
    float m_zoomSeconds = 1;
    float m_focusDistance = 10;
    float m_aperture = 2;
    float m_originFOV = 50;
    std::vector<float> m_FOVLevels;
    float m_FOVdelta = 0;
    float m_actionTimes = 0;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void StartZoom();
    void FinishZoom();

    engine::Handle<DXDepthOfField> m_dof;
    engine::Handle<engine::Camera> m_camera;
};
