#include "character/ModelExtends.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"

namespace EngineExtends {

using namespace engine;

namespace {

float UnscaledHeight(const Transform& target) {
    if (const auto controller = target.GetComponent<CharacterController>()) {
        return controller->Height();
    }
    if (const auto capsule = target.GetComponent<CapsuleCollider>()) {
        return capsule->Height();
    }
    if (const auto sphere = target.GetComponent<SphereCollider>()) {
        return 2 * sphere->Radius();
    }
    const auto box = target.GetComponent<BoxCollider>();
    return box ? box->Size().y : 0;
}

}  // namespace

bool ApplyRootMotion(Handle<GameObject> object, bool value) {
    const Handle<Animator> animator = object ? object->GetComponent<Animator>() : nullptr;
    if (!animator) {
        return false;
    }
    animator->SetAppliesRootMotion(value);
    return true;
}

float GetRadius(const Transform& target) {
    if (const auto controller = target.GetComponent<CharacterController>()) {
        return controller->Radius();
    }
    if (const auto sphere = target.GetComponent<SphereCollider>()) {
        return sphere->Radius();
    }
    if (const auto capsule = target.GetComponent<CapsuleCollider>()) {
        return capsule->Radius();
    }
    const auto box = target.GetComponent<BoxCollider>();
    return box ? (box->Size().x + box->Size().z) * 0.5f : 0;
}

float GetHeight(const Transform& target) {
    return UnscaledHeight(target) * target.LocalScale().y;
}

Handle<Mesh> DuplicateAndScaleMesh(const Mesh& mesh, float Scale) {
    std::vector<Vector3> vertices = mesh.Vertices();
    for (Vector3& vertex : vertices) {
        vertex *= Scale;
    }
    const Handle<Mesh> copy = CreateObject<Mesh>();
    copy->SetVertices(vertices);
    copy->SetNormals(mesh.Normals());
    copy->SetTangents(mesh.Tangents());
    copy->SetTriangles(mesh.Triangles());
    copy->SetUVs(0, mesh.UVs(0));
    copy->SetUVs(1, mesh.UVs(1));
    copy->SetColors(mesh.Colors());
    return copy;
}

void AdjustScreen(Camera& _cam, float _deltaHeight) {
    const Rect viewport = _cam.GetRect();
    _cam.SetRect({viewport.x, (1 - _deltaHeight) * 0.5f, viewport.width, _deltaHeight});
}

}  // namespace EngineExtends
