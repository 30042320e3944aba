#pragma once

#include "character/mounts/CharacterMountPoints.h"
#include "engine/scene/Behaviour.h"

enum class WeaponType { Sword = 1, Gun = 2, Umbrella = 3 };

/// A character's weapon model. Drawing puts it in the hand, sheathing on the spine, at the mount points of the nearest
/// `CharacterMountPoints` at or above it; a character without one leaves it where it is. The effect object is shown
/// by animation events through `SetEffectVisible`.
class Weapon : public engine::Behaviour {
    BRASK_CLASS(Weapon, engine::Behaviour)

public:
    using MountPointType = CharacterMountPoints::MountPointType;

    /// Draws the weapon into the hand.
    void Pluck();
    /// Sheathes the weapon on the spine.
    void Retract();
    void SetEffectVisible(int visible);

    WeaponType Type = WeaponType::Sword;
    MountPointType SpineMountPoint = MountPointType::Spine;
    MountPointType HandMountPoint = MountPointType::RightHand;
    engine::Handle<engine::GameObject> EffectPoint;

protected:
    void Awake() override;

private:
    void MoveTo(MountPointType point);

    engine::Handle<engine::Transform> _transform;
};

class Gun : public Weapon {
    BRASK_CLASS(Gun, Weapon)
};

class Sword : public Weapon {
    BRASK_CLASS(Sword, Weapon)
};

class Umbrella : public Weapon {
    BRASK_CLASS(Umbrella, Weapon)
};
