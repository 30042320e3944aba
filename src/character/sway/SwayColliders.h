#pragma once

#include "engine/scene/Transform.h"

namespace Morwen::Animation {

/// A shape on a bone that swaying bones respect. It has nothing to do with physics.
class SwayColliderBase : public engine::Component {
    BRASK_CLASS(SwayColliderBase, engine::Component)

public:
    enum class Direction { X, Y, Z };
    /// The side on which particles are kept.
    enum class Bound { Outside, Inside };

    /// Moves a sphere to that side, the shortest way.
    virtual void Collide(engine::Vector3& position, float radius) const = 0;

    Direction m_Direction = Direction::Y;
    Bound m_Bound = Bound::Outside;
    engine::Vector3 m_Center;
    engine::Handle<engine::Transform> m_Target;  ///< The piece of equipment that made it, if one did.

protected:
    /// `m_Direction` as a local unit vector.
    engine::Vector3 Axis() const;
};

/// A capsule along `m_Direction`, or a sphere while its height is no more than its diameter.
class SwayCollider : public SwayColliderBase {
    BRASK_CLASS(SwayCollider, SwayColliderBase)

public:
    void Collide(engine::Vector3& position, float radius) const override;

    float m_Radius = 0.5f;
    float m_Height = 0;
};

/// An endless plane, whose outside is where `m_Direction` points.
class SwayPlaneCollider : public SwayColliderBase {
    BRASK_CLASS(SwayPlaneCollider, SwayColliderBase)

public:
    void Collide(engine::Vector3& position, float radius) const override;
};

}  // namespace Morwen::Animation
