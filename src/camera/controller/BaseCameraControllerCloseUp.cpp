/*
 * Runs the two-stage close-up on the look-at object, driven by the zoom distance, where a larger
 * value is nearer. Check_CloseUp compares that distance with the tuning thresholds and enters a
 * stage, steps back to the first or leaves. A stage starts a look-at and leaves its final work in
 * OnCallBackFun, which StepLookAtAnimation runs on arrival. An obstacle can end the close-up while
 * a state is announced, so entering a stage stops when the announcement reports that.
 * Close_closeUP resets flags, zoom limit and field of view and sends the zoom back.
 */
#include <cmath>

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/CameraLua.h"
#include "camera/controller/CloseUpLodHooks.h"
#include "camera/input/GyroscopeManager.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "render/post/drivers/MWDepthForCamera.h"

namespace BraskEngine {

using namespace engine;

namespace {

/// How often the gyroscope reports during a close-up, in seconds.
constexpr float kGyroscopeInterval = 0.03f;

}  // namespace

// m_useCloseUpDataIndex counts from 1. A 0 selects no record: it gives index -1 and null here, as
// does an index past the end. The pointer leads into m_closeUpDataList, so it must not be kept
// while the list can change.
const CloseUpData* BaseCameraController::GetCurCloseUpData() const {
    const int index = m_useCloseUpDataIndex - 1;
    if (index < 0 || index >= static_cast<int>(m_closeUpDataList.size())) {
        return nullptr;
    }
    return &m_closeUpDataList[index];
}

namespace {

/// The controller's own field that stands for a record's field.
float BaseCameraController::* OwnField(float CloseUpData::* field) {
    using B = BaseCameraController;
    // Each field handed to Tuning or SetTuning needs a row here, or the lookup throws once no
    // record is selected. With a record selected the table is not consulted, so a missing row can
    // go unnoticed.
    static const std::pair<float CloseUpData::*, float B::*> fields[] = {
        {&CloseUpData::closeUp_OneOffset, &B::_closeUp_OneOffset},
        {&CloseUpData::closeUp_OneOffsetx, &B::_closeUp_OneOffsetx},
        {&CloseUpData::closeUp_OneOffsetz, &B::_closeUp_OneOffsetz},
        {&CloseUpData::closeUp_TwoOffset, &B::_closeUp_TwoOffset},
        {&CloseUpData::closeUp_TwoOffsetx, &B::_closeUp_TwoOffsetx},
        {&CloseUpData::closeUp_TwoOffsetz, &B::_closeUp_TwoOffsetz},
        {&CloseUpData::closeOneDistance, &B::_closeOneDistance},
        {&CloseUpData::closeOneDestDistance, &B::_closeOneDestDistance},
        {&CloseUpData::closeOneFov, &B::_closeOneFov},
        {&CloseUpData::closeOneSpeed, &B::_closeOneSpeed},
        {&CloseUpData::closeOneRotateSpeed, &B::_closeOneRotateSpeed},
        {&CloseUpData::closeOneMoveSpeed, &B::_closeOneMoveSpeed},
        {&CloseUpData::closeOneExitDistance, &B::_closeOneExitDistance},
        {&CloseUpData::closeOneMinRx, &B::_closeOneMinRx},
        {&CloseUpData::closeTwoDistance, &B::_closeTwoDistance},
        {&CloseUpData::closeTwoFov, &B::_closeTwoFov},
        {&CloseUpData::closeTwoSpeed, &B::_closeTwoSpeed},
        {&CloseUpData::closeStepDistance, &B::_closeStepDistance},
        {&CloseUpData::closeTwoMinRx, &B::_closeTwoMinRx},
    };
    for (const auto& [record, own] : fields) {
        if (record == field) {
            return own;
        }
    }
    throw std::logic_error("no close-up tuning field");
}

}  // namespace

// A selected record replaces the controller's own values as a whole: a 0 in the record is returned
// as 0, with no fallback for that single field.
float BaseCameraController::Tuning(float CloseUpData::* field) const {
    if (const CloseUpData* data = GetCurCloseUpData()) {
        return data->*field;
    }
    return this->*OwnField(field);
}

void BaseCameraController::SetTuning(float CloseUpData::* field, float value) {
    const int index = m_useCloseUpDataIndex - 1;
    if (GetCurCloseUpData()) {
        m_closeUpDataList[index].*field = value;
    } else {
        this->*OwnField(field) = value;
    }
}

// Takes a number from 1 to the list's size. One outside that range keeps the current selection, so
// 0 cannot deselect a record here.
void BaseCameraController::SetCurCloseUpData(int body) {
    if (body >= 1 && body <= static_cast<int>(m_closeUpDataList.size())) {
        m_useCloseUpDataIndex = body;
    }
}

void BaseCameraController::SetCloseUpToNPC(bool value) {
    m_closeUpToNPC = value;
    // The shadow distance can depend on this flag, and without this call it would stay at the old
    // value until the zoom next moved.
    if (m_CameraZoom) {
        m_CameraZoom->UpdateShadowDistance();
    }
}

bool BaseCameraController::CheckObstacle(OnCloseUpState currentState) {
    // NONE must not close anything: Close_closeUP announces NONE itself, so a check made for that
    // state would start the exit again.
    if (currentState == OnCloseUpState::NONE || !m_CameraCollider) {
        return false;
    }
    // Where the camera is: the moved transform, which is the controller's own unless the scene names another.
    if (!m_CameraCollider->CheckObstacle(CameraTag ? CameraTag->Position() : GetTransform()->Position(), m_LookAtPos)) {
        return false;
    }
    Close_closeUP();
    return true;
}

// Gives false when the announcement ended the close-up. Close_closeUP has then already cleared the
// flags and OnCallBackFun, so a caller that went on would start a look-at with no close-up behind
// it.
bool BaseCameraController::AnnounceCloseUpState(OnCloseUpState state) {
    OnCloseUpStateChange(state);
    // An obstacle near the camera ends the close-up as the state is announced.
    return state == OnCloseUpState::NONE || curCloseUpState != OnCloseUpState::NONE;
}

void BaseCameraController::EnableHeadLookAt(bool enable) const {
    if (m_acCamFoll) {
        m_acCamFoll->EnableLookAt(enable);
    }
}

void BaseCameraController::Check_CloseUp() {
    if (!is3D || (CloseUpCondition && !CallLua<bool>(CloseUpCondition))) {
        return;
    }
    const float oneDistance = Tuning(&CloseUpData::closeOneDistance);
    const float twoDistance = Tuning(&CloseUpData::closeTwoDistance);
    const float oneDestDistance = Tuning(&CloseUpData::closeOneDestDistance);
    // The checks demand one <= two, one < the zoom limit and one <= destination. With -3, -1.5, a
    // destination of -2.5 and a limit of -2 they hold: scrolling can reach stage one, whose
    // arrival raises the limit to -1.4 and so brings stage two into reach.
    if (oneDistance > twoDistance) {
        Log::Info("两个阶段的距离大小配置的有问题");
        return;
    }
    if (oneDistance >= m_CameraZoom->m_MaxDistance) {
        Log::Info("第一阶段的距离必须比最近距离远");
        return;
    }
    if (oneDistance > oneDestDistance) {
        Log::Info("第一阶段的距离和最终达到的距离不对");
        return;
    }
    // The exit waits for the zoom's move back; when another move replaced it, its end never comes.
    if (m_isCloseup_closeing && !m_CameraZoom->m_ifReset) {
        m_isCloseup_closeing = false;
    }
    if (m_isCloseup_closeing) {
        return;
    }
    // Without a look-at object there is nothing to come close to.
    if (!m_lookAtGO) {
        return;
    }

    const float distance = m_CameraZoom->GetDistance();
    // Stage one covers one <= distance < two. Going back from stage two needs a distance below
    // stage one's destination, not just below two, so small scrolls near the border do not flip
    // the stages.
    if (distance >= oneDistance && distance < twoDistance) {
        if (m_is_CloseUpTwo && distance < oneDestDistance) {
            m_is_CloseUpTwo = false;
            if (!AnnounceCloseUpState(OnCloseUpState::VERYNEAR_TO_CLOSEUP)) {
                return;
            }
            OnCallBackFun = Bind(Handle<BaseCameraController>(this), [this, twoDistance] {
                // Set before the announcement: if an obstacle ends the close-up there,
                // Close_closeUP puts the zoom's cached limit back, and this value must not
                // overwrite it.
                m_CameraZoom->m_MaxDistance = twoDistance + 0.1f;
                AnnounceCloseUpState(OnCloseUpState::CLOSE_UP);
            });
            ApproachStageOne();
        } else if (!m_is_CloseUp) {
            EnterCloseUpOrClose(true);
            CallLua(m_openUIShare, 1);
            if (!AnnounceCloseUpState(OnCloseUpState::NONE_TO_CLOSE_UP)) {
                return;
            }
            Debugger::Log("~~is_CloseUp===={0}", distance);
            GyroscopeManager::Start(kGyroscopeInterval);
            m_is_CloseUp = true;
            m_tempRX = rx;
            OnCallBackFun = Bind(Handle<BaseCameraController>(this), [this, twoDistance] {
                CallLua(m_openUIShare, 2);
                // An obstacle that ends the close-up as it arrives has already given the zoom its own limit back.
                if (AnnounceCloseUpState(OnCloseUpState::CLOSE_UP)) {
                    m_CameraZoom->m_MaxDistance = twoDistance + 0.1f;
                }
            });
            if (Tuning(&CloseUpData::closeOneFov) > 0 && m_Camera) {
                // Read before the approach starts, because the look-at animation changes the
                // camera's field of view on its way.
                m_cacheFov = m_Camera->FieldOfView();
            }
            CloseUpLodHooks::SetPlayerToLODS();
            ApproachStageOne();
        } else if (distance < Tuning(&CloseUpData::closeOneExitDistance)) {
            GyroscopeManager::Close();
            SetTargetRotateX(m_tempRX, {});
            Close_closeUP();
        }
    } else if (!m_is_CloseUpTwo && distance >= twoDistance) {
        EnterStageTwo();
    }

    if (m_is_CloseUp) {
        const Vector3 rate = GyroscopeManager::GetRotationRateUnbiased();
        rx += rate.x * GyroscopeManager::RateX;
        ry += rate.y * GyroscopeManager::RateY;
    }
    if (m_is_CloseUpTwo && m_is_CloseUpTwoLookAt) {
        EnableHeadLookAt(true);
    }
}

void BaseCameraController::ApproachStageOne() {
    const float destDistance = Tuning(&CloseUpData::closeOneDestDistance);
    // Must be set before SetLookAtObj, which then takes closeUpRX and closeUpRY for the view and
    // ignores the pitch of 0 passed below. StepLookAtDistance clears it on arrival.
    m_is_CloseEntering = true;
    m_CameraZoom->SetDistance(destDistance);
    const Vector3 offset(Tuning(&CloseUpData::closeUp_OneOffsetx), Tuning(&CloseUpData::closeUp_OneOffset),
                         Tuning(&CloseUpData::closeUp_OneOffsetz));
    SetLookAtObj(m_lookAtGO, offset, Tuning(&CloseUpData::closeOneSpeed), destDistance, 0, {}, 0);
    // SetLookAt has just made the turn speed equal to the look speed, so the stage's own turn
    // speed has to be written after it.
    m_lookRotateSpeed = Tuning(&CloseUpData::closeOneRotateSpeed);
    if (const float stageFov = Tuning(&CloseUpData::closeOneFov); stageFov > 0) {
        m_closeLookAtFov = stageFov;
    }
    EnableHeadLookAt(false);
}

void BaseCameraController::EnterStageTwo() {
    const float twoDistance = Tuning(&CloseUpData::closeTwoDistance);
    Debugger::Log("~~is_CloseUpTwo");
    m_is_CloseUp = true;
    m_is_CloseUpTwo = true;
    if (!AnnounceCloseUpState(OnCloseUpState::CLOSEUP_TO_VERYNEAR)) {
        return;
    }
    OnCallBackFun = Bind(Handle<BaseCameraController>(this), [this, twoDistance] {
        CallLua(m_openUIShare, 2);
        if (AnnounceCloseUpState(OnCloseUpState::VERY_NEAR)) {
            // Once arrived, the limit equals twoDistance, so scrolling can only lead back out.
            // SetDistance also drops a scroll target still being followed.
            m_CameraZoom->m_MaxDistance = twoDistance;
            m_CameraZoom->SetDistance(twoDistance);
        }
    });
    m_is_CloseEntering = true;
    const Vector3 offset(Tuning(&CloseUpData::closeUp_TwoOffsetx), Tuning(&CloseUpData::closeUp_TwoOffset),
                         Tuning(&CloseUpData::closeUp_TwoOffsetz));
    const float speed = Tuning(&CloseUpData::closeTwoSpeed);
    SetLookAtObj(m_lookAtGO, offset, speed, twoDistance, 0, {}, 0);
    if (const float stageFov = Tuning(&CloseUpData::closeTwoFov); stageFov > 0) {
        // Stage one saves the view's own field of view only when it changes it; entered straight from outside, or
        // after a stage one that kept it, the end of the close-up would otherwise leave this stage's for good.
        if (m_cacheFov <= 0 && m_Camera) {
            m_cacheFov = m_Camera->FieldOfView();
        }
        m_closeLookAtFov = stageFov;
    }
}

void BaseCameraController::Close_closeUP() {
    // Blocks a new entry while the zoom travels back. With stage one starting at -3 and an exit
    // distance of -2.8, a close-up left at -2.9 is still inside the entry range, and the next
    // check would enter it again.
    m_isCloseup_closeing = true;
    if (m_CameraZoom) {
        m_CameraZoom->RevertInitSet(Bind(Handle<BaseCameraController>(this), [this] { m_isCloseup_closeing = false; }));
    } else {
        // Nothing would end the exit animation, so the check must not wait for one.
        m_isCloseup_closeing = false;
    }
    isLooking = false;
    isLookingAnim = false;
    // A stage that had not arrived yet would otherwise act at the end of a later look-at, outside any close-up.
    OnCallBackFun = {};
    m_reflushDistance = true;
    EnterCloseUpOrClose(false);
    m_is_CloseUp = false;
    m_is_CloseEntering = false;
    m_is_CloseUpTwo = false;
    if (m_CameraZoom) {
        Debugger::Log("~~Close_CloseUp===={0}", m_CameraZoom->GetDistance());
        m_CameraZoom->m_MaxDistance = m_CameraZoom->m_cacheMaxDistance;
    }
    if (m_depthCS && m_depthCS->IsEnabled()) {
        m_depthCS->SetEnabled(false);
    }
    // NaN stands for no target, so a later ordinary look-at leaves the field of view alone.
    m_closeLookAtFov = Mathf::kNaN;
    EnableHeadLookAt(false);
    if (m_cacheFov > 0 && m_Camera) {
        m_Camera->SetFieldOfView(m_cacheFov);
        m_cacheFov = 0;
    }
    CallLua(m_openUIShare, 0);
    // Comes after the flags and the limit are reset, so whoever reacts to NONE finds the close-up
    // already over.
    AnnounceCloseUpState(OnCloseUpState::NONE);
    CloseUpLodHooks::ResetPlaeryLodGroup();
}

}  // namespace BraskEngine
