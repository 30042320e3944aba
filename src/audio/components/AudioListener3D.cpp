/*
 * Chooses the transform that orients a listener and removes the locked axes from the directions it
 * reports. Awake picks that transform and stores its Euler angles as a baseline; GetForward and
 * GetUp then measure the present angles against the baseline and turn the vector back on locked
 * axes. Position works apart from this and reads the component's own object. Enabling and
 * disabling add the listener to ListenerManager and take it out again.
 */
#include "audio/components/AudioListener3D.h"

#include <fmt/format.h>

#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Quaternion.h"

namespace GameAudio::Components {

using engine::Vector3;
using Tools::SndEngineHelper;

void AudioListener3D::Awake() {
    SndComponent::Awake();
    ResetCameraTransform();
}

// Starts from the object's own transform, then prefers a camera on the same object, then the main
// camera, so a missing camera still leaves a usable transform. FollowCamera is read here and not
// in the getters, so a change to it takes effect at the next call.
void AudioListener3D::ResetCameraTransform() {
    _transform = GetTransform();
    if (FollowCamera) {
        if (const auto camera = GetGameObject()->GetComponent<engine::Camera>()) {
            _transform = camera->GetTransform();
        } else if (const auto main = engine::Camera::Main()) {
            _transform = main->GetTransform();
        }
    }
    // The baseline must be retaken with the transform, or the locks would compare the angles of
    // two different objects.
    UpdateDefaultRotation();
}

// Makes the present orientation the one that locked axes hold to. Without a transform the earlier
// baseline stays.
void AudioListener3D::UpdateDefaultRotation() {
    if (_transform) {
        _originalRotation = _transform->EulerAngles();
    }
}

// Dereferences `_transform` unchecked, so callers fill it first. With a baseline yaw of 30 and a
// present yaw of 75, `d.y` is 45 and LockYaw turns the direction by -45 about the up axis.
// Rotations about different axes do not commute, so reordering the three blocks changes the result
// when several locks are set.
Vector3 AudioListener3D::Unlocked(Vector3 direction) {
    const Vector3 d = _transform->EulerAngles() - _originalRotation;
    if (LockYaw) {
        direction = engine::Quaternion::AngleAxis(-d.y, Vector3::Up()) * direction;
    }
    if (LockPitch) {
        direction = engine::Quaternion::AngleAxis(-d.x, Vector3::Right()) * direction;
    }
    if (LockRoll) {
        direction = engine::Quaternion::AngleAxis(-d.z, Vector3::Forward()) * direction;
    }
    return direction;
}

Vector3 AudioListener3D::GetForward() {
    // An empty handle falls back to the own object's transform; the baseline is left as it was.
    if (!_transform) {
        _transform = GetTransform();
    }
    return Unlocked(_transform->Forward());
}

Vector3 AudioListener3D::GetUp() {
    // Repeats the fallback because nothing requires GetForward to be called first.
    if (!_transform) {
        _transform = GetTransform();
    }
    return Unlocked(_transform->Up());
}

// Uses the own transform even when a camera supplies the orientation, so the two can come from
// different objects. With an offset of (0, 2, 0) the result lies 2 units ahead of the object.
Vector3 AudioListener3D::Position() const {
    const engine::Transform& own = *GetTransform();
    const Vector3 position = own.Position();
    if (PositionOffset.x == 0 && PositionOffset.y == 0 && PositionOffset.z == 0) {
        return position;
    }
    // Along the forward vector, by the offset's y: so the content has always used it.
    return position + own.Forward() * PositionOffset.y;
}

void AudioListener3D::OnEnable() {
    SndComponent::OnEnable();
    ListenerManager::AssignAudioListener(engine::Handle<AudioListener3D>(this));
    // Read only on enabling. Get-or-add keeps repeated enabling from stacking components, and
    // OnDisable leaves the added one in place.
    if (UseSpatialAudio) {
        GetGameObject()->GetOrAddComponent<SpatialAudioListener>();
    }
    SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::Listener,
                                     Tools::AudioTriggerSource::AudioListener3D, Tools::AudioAction::Activate,
                                     "Add 3D Listener", GetGameObject(), fmt::format("Index is {}", Index));
}

void AudioListener3D::OnDisable() {
    SndComponent::OnDisable();
    ListenerManager::RemoveAudioListener(engine::Handle<AudioListener3D>(this));
    SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::Listener,
                                     Tools::AudioTriggerSource::AudioListener3D, Tools::AudioAction::Deactivate,
                                     "Remove 3D Listener", GetGameObject(), fmt::format("Index is {}", Index));
}

void MultiPositionEmitter::Awake() {
    SndComponent::Awake();
    // Registers the object's id under its name at awakening, so the id is known to the sound
    // engine before later calls use it.
    Orvane::SoundEngine::RegisterGameObj(SndEngineHelper::IdOf(GetGameObject()), GetGameObject()->Name());
}

void AudioListener3D::Describe(engine::ClassBuilder<AudioListener3D>& type) {
    using engine::Saved;
    using engine::Scripted;
    // The transform and the baseline are absent because Awake derives both afresh. Position is
    // computed on each read, so it is exposed to scripts but not saved.
    type.Field("Index", &AudioListener3D::Index, Saved | Scripted)
        .Field("FollowCamera", &AudioListener3D::FollowCamera, Saved | Scripted)
        .Field("LockYaw", &AudioListener3D::LockYaw, Saved | Scripted)
        .Field("LockRoll", &AudioListener3D::LockRoll, Saved | Scripted)
        .Field("LockPitch", &AudioListener3D::LockPitch, Saved | Scripted)
        .Field("PositionOffset", &AudioListener3D::PositionOffset, Saved | Scripted)
        .Field("UseSpatialAudio", &AudioListener3D::UseSpatialAudio, Saved | Scripted)
        .Property("Position", &AudioListener3D::Position, Scripted)
        .Method("ResetCameraTransform", &AudioListener3D::ResetCameraTransform, Scripted)
        .Method("UpdateDefaultRotation", &AudioListener3D::UpdateDefaultRotation, Scripted)
        .Method("GetForward", &AudioListener3D::GetForward, Scripted)
        .Method("GetUp", &AudioListener3D::GetUp, Scripted);
}

void MultiPositionEmitter::Describe(engine::ClassBuilder<MultiPositionEmitter>& type) {
    type.Field("Emitters", &MultiPositionEmitter::Emitters, engine::Scripted);
}

}  // namespace GameAudio::Components
