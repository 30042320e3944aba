#pragma once

#include <memory>

#include "engine/physics/internal/Bullet.h"

namespace engine {
class CharacterJoint;
}

namespace engine::physics {

/// The simulated side of a `CharacterJoint`, while that is on. The library's constraint exists while its own body is
/// simulated; it is made again whenever either body is put together anew, and the connected side falls back to a
/// fixed point that follows the connected transform while that body is kinematic or off.
class Joint {
public:
    explicit Joint(CharacterJoint& owner);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    /// Before the steps: the constraint in the simulation, between the bodies as they are now.
    void Prepare();
    /// After the steps: puts its body back onto the joint when it has strayed too far.
    void Project();
    /// Takes the constraint out of the simulation; the next `Prepare` makes it again.
    void Drop();
    bool Uses(const btRigidBody& body) const { return m_constraint && (m_a == &body || m_b == &body); }

private:
    /// The anchor frame as each body sees it, with the twist range centred on zero.
    btTransform FrameOnOwnBody(const btRigidBody& body) const;
    btTransform FrameOnConnected(const btRigidBody& body) const;

    CharacterJoint& m_owner;
    std::unique_ptr<btConeTwistConstraint> m_constraint;
    btRigidBody* m_a = nullptr;
    btRigidBody* m_b = nullptr;  ///< The library's fixed body when the connected one is not simulated.
};

}  // namespace engine::physics
