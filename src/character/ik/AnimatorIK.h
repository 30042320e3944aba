#pragma once

#include <array>
#include <optional>

#include "core/lifetime/IPoolReset.h"
#include "engine/scene/Behaviour.h"

class Character;

/// Turns spine, chest and head towards the aim point of the `Character` above it, after the animation.
/// Angles are degrees: X is pitch and Y is yaw.
class AnimatorIK : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(AnimatorIK, engine::Behaviour)

public:
    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

    bool HorizontalHeadTrack = false;
    bool VerticalHeadTrack = false;
    /// In place of the angles to the aim point.
    std::optional<float> HeadAngleX;
    std::optional<float> HeadAngleY;
    float HeadTrackWeight = 0.8f;  ///< Of what the body leaves.
    float BodyTrackWeight = 0.8f;
    engine::Handle<engine::Transform> FaceToTarget;  ///< The head alone turns to it.
    float HeadTrackSmooth = 30;                      ///< Per second.
    // Held for the scripts.
    float AimIKSmooth = 12;
    float ArmAimMaxAngle = 70;
    // The limits of the body.
    float HeadTrackMinAngleX = -90;
    float HeadTrackMaxAngleX = 90;
    float HeadTrackMinAngleY = -90;
    float HeadTrackMaxAngleY = 90;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Vector3 AnglesAlong(const engine::Vector3& direction) const;
    void FaceTarget();
    void TrackAimPoint();
    /// Eases the head's and the body's angle about one axis toward `goal`.
    void Follow(float& head, float& body, float goal, float least, float greatest) const;
    void Turn(engine::Transform* bone, float pitch, float yaw) const;

    engine::Handle<Character> _character;
    engine::Handle<engine::Transform> _head;
    std::array<engine::Handle<engine::Transform>, 2> _trackBones;  ///< Spine and chest.
    // The present pitch and yaw of the body and of the head.
    float _bodyX = 0;
    float _bodyY = 0;
    float _headX = 0;
    float _headY = 0;
    float _faceToValue = 0;
};
