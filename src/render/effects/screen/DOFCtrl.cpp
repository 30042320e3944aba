/*
 * Turns zoom requests into a timed change of the camera's field of view between neighbouring
 * levels. A caller sets m_actionUp or m_actionDown; Update turns that into m_targetLevel,
 * StartZoom prepares the run, and Update then advances m_actionTimes each frame until FinishZoom
 * makes the target the current level. Start has to find the DXDepthOfField first, since the camera
 * is taken from that component's object; without it, only the levels and the timer move.
 */
#include "render/effects/screen/DOFCtrl.h"

#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/effects/screen/DXDepthOfField.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr float kDefaultWide = 50;
constexpr float kDefaultNarrow = 12;

}  // namespace

void DOFCtrl::OnEnable() {
    m_currLevel = 0;
    m_actionTimes = 0;
}

void DOFCtrl::Start() {
    if (m_FOVLevels.empty()) {
        m_FOVLevels = {kDefaultWide, kDefaultNarrow};
    }
    m_dof = FindObjectOfType<DXDepthOfField>();
    if (m_dof) {
        m_camera = m_dof->GetComponent<Camera>();
        m_dof->SetEnabled(false);
    }
}

void DOFCtrl::Update() {
    const int levels = static_cast<int>(m_FOVLevels.size());
    const bool requested = m_actionUp || m_actionDown;
    // The target stays among the levels, also for a request while a zoom runs.
    if (m_actionUp && m_targetLevel < levels - 1) {
        m_targetLevel = std::min(m_currLevel + 1, levels - 1);
    }
    if (m_actionDown && m_currLevel > 0) {
        m_targetLevel = m_currLevel - 1;
    }
    // Both flags are cleared once read, so one request moves one level at most.
    if (requested) {
        m_actionUp = false;
        m_actionDown = false;
        StartZoom();
    }
    if (m_currLevel != m_targetLevel) {
        m_actionTimes += Time::DeltaTime();
        // A zero duration finishes at once, which also keeps the division below from dividing by
        // zero.
        if (m_zoomSeconds == 0 || m_actionTimes >= m_zoomSeconds) {
            FinishZoom();
        } else {
            // With levels 50 and 12, a zoom of 1 second and 0.25 seconds gone, the field of view
            // is 50 - 0.25 * 38 = 40.5, and a focus distance of 10 gives Lerp(1, 10, 0.25) = 3.25.
            const float progress = m_actionTimes / m_zoomSeconds;
            if (m_camera) {
                m_camera->SetFieldOfView(m_FOVLevels[m_currLevel] - progress * m_FOVdelta);
            }
            if (m_dof) {
                m_dof->m_focusDistance = Mathf::Lerp(1, m_focusDistance, progress);
            }
        }
    } else if (m_currLevel > 0 && m_dof) {
        m_dof->m_focusDistance = m_focusDistance;
    }
}

void DOFCtrl::StartZoom() {
    const int levels = static_cast<int>(m_FOVLevels.size());
    if (std::abs(m_targetLevel - m_currLevel) > 1 || m_targetLevel < 0 || m_targetLevel >= levels) {
        return;
    }
    m_actionTimes = 0;
    if (m_currLevel == 0 && m_targetLevel != 0) {
        if (m_dof) {
            m_dof->SetEnabled(true);
        }
        if (m_camera) {
            m_originFOV = m_camera->FieldOfView();
            // Level 0 is whatever the camera shows when the zoom leaves it, so FinishZoom can
            // return to that same value.
            m_FOVLevels[0] = m_originFOV;
        }
    }
    m_FOVdelta = m_FOVLevels[m_currLevel] - m_FOVLevels[m_targetLevel];
}

void DOFCtrl::FinishZoom() {
    m_currLevel = m_targetLevel;
    if (m_currLevel > 0) {
        if (m_camera) {
            // Sets the exact level, as the last partial step stops short of it.
            m_camera->SetFieldOfView(m_FOVLevels[m_currLevel]);
        }
        return;
    }
    if (m_camera) {
        m_camera->SetFieldOfView(m_originFOV);
    }
    if (m_dof) {
        m_dof->SetEnabled(false);
    }
}

void DOFCtrl::Describe(ClassBuilder<DOFCtrl>& type) {
    type.Field("m_actionUp", &DOFCtrl::m_actionUp, Saved | Scripted)
        .Field("m_actionDown", &DOFCtrl::m_actionDown, Saved | Scripted)
        .Field("m_zoomSeconds", &DOFCtrl::m_zoomSeconds, Saved)
        .Field("m_focusDistance", &DOFCtrl::m_focusDistance, Saved)
        .Field("m_aperture", &DOFCtrl::m_aperture, Saved)
        .Field("m_originFOV", &DOFCtrl::m_originFOV, Saved)
        .Field("m_FOVLevels", &DOFCtrl::m_FOVLevels, Saved);
}
