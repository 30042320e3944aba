#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"

namespace engine::physics {

// In floats the library's distances between a small shape and a large one are off by millimetres.
static_assert(sizeof(btScalar) == sizeof(double), "Link the library's double-precision build.");

using Aabb = btDbvtVolume;

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

inline Aabb Widened(Aabb box, double margin) {
    box.Expand({margin, margin, margin});
    return box;
}

}  // namespace engine::physics
