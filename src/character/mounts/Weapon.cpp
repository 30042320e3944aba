/*
 * Moves a weapon between hand and spine by making it a child of the matching mount point and
 * clearing its local pose. Both moves share one routine, which leaves the weapon untouched if no
 * mount points or no such point can be found.
 */
#include "character/mounts/Weapon.h"

using namespace engine;

void Weapon::Awake() {
    _transform = GetTransform();
}

void Weapon::Pluck() {
    MoveTo(HandMountPoint);
}

void Weapon::Retract() {
    MoveTo(SpineMountPoint);
}

void Weapon::MoveTo(MountPointType point) {
    // Looked up anew for each move, so a weapon that has been handed to another character uses the
    // mounts of its present owner.
    const Handle<CharacterMountPoints> mounts = GetComponentInParent<CharacterMountPoints>();
    if (!mounts) {
        return;
    }
    const Handle<Transform> mount = mounts->GetPoint(point);
    if (!mount) {
        return;
    }
    // A weapon whose object never woke has no cached transform yet.
    Transform& self = _transform ? *_transform : *GetTransform();
    self.SetParent(mount, true);
    // The local pose is cleared after the change of parent, since only then is it measured from
    // the new mount.
    self.SetLocalPosition(Vector3::Zero());
    self.SetLocalEulerAngles(Vector3::Zero());
}

void Weapon::SetEffectVisible(int visible) {
    if (EffectPoint) {
        // Zero and negative numbers hide the effect; a weapon without an effect object ignores the
        // call.
        EffectPoint->SetActive(visible > 0);
    }
}

void Weapon::Describe(ClassBuilder<Weapon>& type) {
    BRASK_ENUM(WeaponType, Sword, Gun, Umbrella);
    type.Field("Type", &Weapon::Type, Saved | Scripted)
        .Field("SpineMountPoint", &Weapon::SpineMountPoint, Saved | Scripted)
        .Field("HandMountPoint", &Weapon::HandMountPoint, Saved | Scripted)
        .Field("EffectPoint", &Weapon::EffectPoint, Saved | Scripted)
        .Field("_transform", &Weapon::_transform, ByName)
        .Method("Pluck", &Weapon::Pluck, Scripted)
        .Method("Retract", &Weapon::Retract, Scripted)
        .Method("SetEffectVisible", &Weapon::SetEffectVisible, ByName);
}

// The three kinds register no members of their own.
void Gun::Describe(ClassBuilder<Gun>&) {}

void Sword::Describe(ClassBuilder<Sword>&) {}

void Umbrella::Describe(ClassBuilder<Umbrella>&) {}
