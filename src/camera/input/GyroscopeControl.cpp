/*
 * Turns the rates from the shared GyroscopeManager into rotations of this object about the
 * target's position, once a frame between PlayStart and Close.
 */
#include "camera/input/GyroscopeControl.h"

#include "camera/input/GyroscopeManager.h"

using namespace engine;
using BraskEngine::GyroscopeManager;

namespace {

constexpr float kReadingInterval = 0.03f;

}  // namespace

void GyroscopeControl::PlayStart(Handle<Transform> target) {
    _transform = target;
    GyroscopeManager::Start(kReadingInterval);
    _isStart = true;
}

void GyroscopeControl::Close() {
    GyroscopeManager::Close();
    _isStart = false;
    _transform = nullptr;
}

void GyroscopeControl::Update() {
    if (!_isStart || !_transform) {
        return;
    }
    // Each reading is added to the manager's running total, so it is taken once a frame and not at
    // all while stopped or without a target.
    const Vector3 rate = GyroscopeManager::GetRotationRateUnbiased();
    const Vector3 centre = _transform->Position();
    Transform& self = *GetTransform();
    if (rate.y != 0) {
        self.RotateAround(centre, Vector3::Up(), rate.y * GyroscopeManager::RateY);
    }
    if (rate.x != 0) {
        // Right() is read after the yaw, so the pitch follows the object's new heading.
        self.RotateAround(centre, self.Right(), rate.x * GyroscopeManager::RateX);
    }
}

void GyroscopeControl::Describe(ClassBuilder<GyroscopeControl>& type) {
    type.Method("PlayStart", &GyroscopeControl::PlayStart, Scripted)
        .Method("Close", &GyroscopeControl::Close, Scripted);
}
