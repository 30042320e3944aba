#pragma once

#include <optional>

#include "engine/animation/Animator.h"

/// Plants both feet on uneven ground in the animator's IK pass, and lowers the body to let the lower foot reach.
class IdleAnimatorFloorIK : public engine::Behaviour, public engine::IAnimatorIK {
    BRASK_CLASS(IdleAnimatorFloorIK, engine::Behaviour)

public:
    void IsOpen(bool value) { _isStart = value; }
    /// Probes the floor under two feet.
    void GetLeftAndRight(const engine::Vector3& leftTemp, const engine::Vector3& rightTemp);

    void OnAnimatorIK(int layer) override;

    engine::Vector3 LowCorrection = {0, 0.01f, 0};     ///< Added to the body.
    engine::Vector3 HeightCorrection = {0, 0.08f, 0};  ///< Added to the body and to each foot.
    float TriggerCorrection = 0.02f;                   ///< Ground that is more level than this is left alone.
    // Degrees by which the feet turn outwards.
    float leftAngle = 20;
    float rightAngle = 30;

protected:
    void Start() override;

private:
    struct Floor {
        engine::Vector3 point;
        engine::Vector3 normal;
    };

    std::optional<Floor> Probe(const engine::Vector3& foot) const;
    void Plant(engine::AvatarIKGoal foot, const Floor& floor, float yaw, float weight) const;

    int _layerMask = 0;
    engine::Handle<engine::Animator> _animator;
    bool _isStart = false;
    std::optional<Floor> Left;
    std::optional<Floor> Right;
};
