#pragma once

#include <vector>

#include "audio/components/SndComponent.h"
#include "engine/math/Vector3.h"

namespace GameAudio::Components {

/// Feeds a listener slot with its position and orientation, taken from a camera or from its own object.
class AudioListener3D : public SndComponent {
    BRASK_CLASS(AudioListener3D, SndComponent)

public:
    void ResetCameraTransform();
    void UpdateDefaultRotation();
    engine::Vector3 GetForward();
    engine::Vector3 GetUp();
    engine::Vector3 Position() const;

    uint8_t Index = 0;
    bool FollowCamera = true;
    bool LockYaw = false;
    bool LockRoll = false;
    bool LockPitch = false;
    engine::Vector3 PositionOffset;
    bool UseSpatialAudio = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector3 Unlocked(engine::Vector3 direction);

    engine::Handle<engine::Transform> _transform;
    engine::Vector3 _originalRotation;
};

/// The object of an event merged from several emitters: it plays from all their positions.
class MultiPositionEmitter : public SndComponent {
    BRASK_CLASS(MultiPositionEmitter, SndComponent)

public:
    std::vector<engine::Handle<engine::GameObject>> Emitters;

protected:
    void Awake() override;
};

}  // namespace GameAudio::Components
