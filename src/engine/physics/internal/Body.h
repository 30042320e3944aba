#pragma once

#include <memory>
#include <vector>

#include "engine/physics/internal/Bullet.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics {

class Fixture;

/// The simulated side of a `Rigidbody`, while that is active and not kinematic. When its parts change it steps out of
/// the simulation, keeping its motion, and is put together again when next needed.
class Body {
public:
    explicit Body(Rigidbody& owner);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    void AddPart(Fixture& fixture);
    void RemovePart(Fixture& fixture);
    void OnPartMoved(const Fixture& fixture);
    void Disassemble();

    /// The library's body, up to date with the parts, the transform and the owner's settings.
    btRigidBody& Prepared();
    /// Moves the transform to where the steps have taken the body. Parents go before their children.
    void WriteTransform();
    int Depth() const;

    void NoteVelocity() { m_notedVelocity = FromBullet(m_body.getLinearVelocity()); }
    const Vector3& NotedVelocity() const { return m_notedVelocity; }

private:
    struct Part {
        Fixture* fixture;
        btTransform offset;  ///< From the owner's transform.
    };

    void Assemble();
    void SpreadMass();
    void ApplySettings();
    btTransform TransformPose() const;

    Rigidbody& m_owner;
    std::vector<Part> m_parts;
    std::unique_ptr<btCompoundShape> m_compound;  ///< Null while disassembled.
    btRigidBody m_body;
    btTransform m_massFrame;  ///< The centre of mass and the axes of inertia, from the owner's transform.
    btVector3 m_unitInertia;  ///< For a mass of 1.
    btTransform m_writtenPose = btTransform::getIdentity();  ///< Where the transform was left.
    btTransform m_startPose;                                 ///< Of the library's body, before the steps.
    Vector3 m_notedVelocity;
};

}  // namespace engine::physics
