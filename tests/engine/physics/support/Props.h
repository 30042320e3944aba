#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace test {

/// A new scene object at `position`, with a collider of the default size.
template <class T>
engine::Handle<T> AddCollider(const engine::Vector3& position, int layer = 0) {
    const engine::Handle<engine::GameObject> object = engine::GameObject::Create("Prop");
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<T>();
}

inline engine::Handle<engine::BoxCollider> AddBox(const engine::Vector3& center, const engine::Vector3& size,
                                                  int layer = 0) {
    const auto box = AddCollider<engine::BoxCollider>(center, layer);
    box->SetSize(size);
    return box;
}

/// A wide slab whose top is at `height`.
inline engine::Handle<engine::BoxCollider> AddFloor(float height = 0, int layer = 0) {
    return AddBox({0, height - 0.5f, 0}, {1000, 1, 1000}, layer);
}

}  // namespace test
