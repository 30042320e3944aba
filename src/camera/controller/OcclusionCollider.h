#pragma once

#include "engine/scene/Behaviour.h"

enum class OcclusionColliderType {
    Pull = 1,
    NotModel = 2,
    NotPull = 3,
};

/// Marks a collider for the scene-walk camera: whether a hit on it pulls the camera in, is looked through, or neither.
/// It switches nothing itself.
class OcclusionCollider : public engine::Behaviour {
    BRASK_CLASS(OcclusionCollider, engine::Behaviour)

public:
    bool IsPull() const { return type == OcclusionColliderType::Pull; }
    bool IsNotModel() const { return type == OcclusionColliderType::NotModel; }
    bool IsNotPull() const { return type == OcclusionColliderType::NotPull; }

    OcclusionColliderType type = OcclusionColliderType::Pull;
};
