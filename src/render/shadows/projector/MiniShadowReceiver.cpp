/*
 * Keeps a flat quad on the terrain near an anchor object by casting a ray along a light's
 * direction from a probe point just above the anchor. Waking and starting set the terrain mask,
 * the rotation and a first position. Each update then looks for the light if it has none, stops
 * early when the probe has hardly moved, and otherwise casts the ray and places and scales the
 * quad.
 */
#include "render/shadows/projector/MiniShadowReceiver.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <cmath>

using namespace engine;

namespace BraskEngine {
namespace {

constexpr Vector3 kProbeHeight = {0, 0.6f, 0};
constexpr Vector3 kStartHeight = {0, 0.1f, 0};
constexpr float kAboveHit = 0.3f;
constexpr float kLeastMove = 0.01f;
constexpr float kRayLength = 2000;

}  // namespace

void MiniShadowReceiver::Awake() {
    SInstance = this;
    TerrainMask = Layers::Bit(Layers::NameToLayer("Terrain"));
    lastPosition = Vector3::Zero();
    GetTransform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
}

void MiniShadowReceiver::Start() {
    if (parentGo) {
        GetTransform()->SetPosition(parentGo->GetTransform()->Position() + kStartHeight);
    }
}

void MiniShadowReceiver::FindLight() {
    if (dirLight) {
        return;
    }
    Handle<GameObject> found = GameObject::Find("Directional_Player");
    if (!found) {
        found = GameObject::Find("Directional_player");
    }
    dirLight = found ? found->GetComponent<Light>() : nullptr;
    if (dirLight) {
        DontDestroyOnLoad(GetGameObject());
    }
}

void MiniShadowReceiver::Update() {
    if (!parentGo) {
        Destroy(GetGameObject());
        return;
    }
    FindLight();
    const Vector3 probe = parentGo->GetTransform()->Position() + kProbeHeight;
    const Vector3 moved = probe - lastPosition;
    // The stored position changes only past this check, so slow steps add up until together they
    // exceed the threshold.
    if (std::abs(moved.x) + std::abs(moved.y) + std::abs(moved.z) <= kLeastMove) {
        return;
    }
    RaycastHit hit;
    if (dirLight && Physics::Raycast(probe, dirLight->GetTransform()->Forward(), hit, kRayLength, TerrainMask)) {
        // The factor is 0 up to half a unit above the hit and 1 from 3.5 units. At 2 units it is
        // 0.5, which makes the quad 5.25 by 6.5.
        const float k = Mathf::Clamp01((probe.y - hit.point.y - 0.5f) / 3);
        Transform& quad = *GetTransform();
        quad.SetPosition({hit.point.x, hit.point.y + kAboveHit, hit.point.z});
        quad.SetLocalScale({4 + 2.5f * k, 4 + 5 * k, 1});
        extend = Vector3::Distance(quad.Position(), probe);
    }
    lastPosition = probe;
}

void MiniShadowReceiver::Describe(ClassBuilder<MiniShadowReceiver>& type) {
    type.Name("MiniShadowReceiver")
        .Field("parentGo", &MiniShadowReceiver::parentGo, Saved)
        .Field("dirLight", &MiniShadowReceiver::dirLight, Saved);
}

}  // namespace BraskEngine
