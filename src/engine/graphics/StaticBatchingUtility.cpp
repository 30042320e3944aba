#include "engine/graphics/StaticBatchingUtility.h"

#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

int StaticBatchingUtility::Combine(Handle<GameObject> staticBatchRoot) {
    if (!staticBatchRoot) {
        return 0;
    }
    const Handle<Transform> root = staticBatchRoot->GetTransform();
    const Matrix4x4 toRoot = root->WorldToLocalMatrix();
    OrderedMap<Handle<Material>, std::vector<CombineInstance>> byMaterial;
    std::vector<Handle<MeshRenderer>> merged;
    for (const Handle<MeshRenderer> renderer : staticBatchRoot->GetComponentsInChildren<MeshRenderer>()) {
        const GameObject& object = *renderer->GetGameObject();
        const Handle<MeshFilter> filter = object.GetComponent<MeshFilter>();
        const Handle<Mesh> mesh = filter ? filter->SharedMesh() : Handle<Mesh>();
        if (!object.IsStatic() || !renderer->IsEnabled() || !mesh || renderer->SharedMaterials().size() != 1 ||
            mesh->SubMeshCount() != 1) {
            continue;
        }
        byMaterial[renderer->SharedMaterial()].push_back(
            {mesh, 0, toRoot * object.GetTransform()->LocalToWorldMatrix()});
        merged.push_back(renderer);
    }
    if (merged.empty()) {
        return 0;
    }
    for (const auto& [material, parts] : byMaterial) {
        const Handle<GameObject> batch = GameObject::Create("Combined Mesh (root: " + staticBatchRoot->Name() + ")");
        batch->SetLayer(staticBatchRoot->Layer());
        batch->SetStatic(true);
        batch->GetTransform()->SetParent(root, false);
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        mesh->CombineMeshes(parts, true, true);
        batch->AddComponent<MeshFilter>()->SetMesh(mesh);
        batch->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    for (const Handle<MeshRenderer> renderer : merged) {
        renderer->SetEnabled(false);
    }
    return static_cast<int>(merged.size());
}

void StaticBatchingUtility::Describe(ClassBuilder<StaticBatchingUtility>& type) {
    type.Method("Combine", &StaticBatchingUtility::Combine, Scripted);
}

}  // namespace engine
