/*
 * Keeps a set of the objects marked static, shared by all callers, and merges the marked meshes
 * under a root into one mesh for each material. Combine first gathers and groups the renderers
 * that qualify, then builds one child of the root for each group, and switches the source
 * renderers off last. Objects must be marked before Combine runs, since it passes over the others.
 */
#include "engine/graphics/StaticBatchingUtility.h"

#include <set>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Holds ids, so a mark can outlast its object; Combine drops such leftovers when it next runs.
std::set<ObjectId> s_static;

}  // namespace

bool StaticBatchingUtility::IsStatic(Handle<GameObject> object) {
    return object && s_static.contains(object.Id());
}

void StaticBatchingUtility::SetStatic(Handle<GameObject> object, bool isStatic) {
    if (!object) {
        return;
    }
    if (isStatic) {
        s_static.insert(object.Id());
    } else {
        s_static.erase(object.Id());
    }
}

int StaticBatchingUtility::Combine(Handle<GameObject> staticBatchRoot) {
    if (!staticBatchRoot) {
        return 0;
    }
    // The marks of objects that have gone.
    std::erase_if(s_static, [](ObjectId id) { return !Handle<GameObject>(id); });
    const Handle<Transform> root = staticBatchRoot->GetTransform();
    // Parts are baked in the root's space, so the batch must sit on the root without an offset of
    // its own. With no rotation or scale, an object at x 7 under a root at x 5 is baked at x 2.
    const Matrix4x4 toRoot = root->WorldToLocalMatrix();
    OrderedMap<Handle<Material>, std::vector<CombineInstance>> byMaterial;
    std::vector<Handle<MeshRenderer>> merged;
    for (const Handle<MeshRenderer> renderer : staticBatchRoot->GetComponentsInChildren<MeshRenderer>()) {
        const GameObject& object = *renderer->GetGameObject();
        const Handle<MeshFilter> filter = object.GetComponent<MeshFilter>();
        const Handle<Mesh> mesh = filter ? filter->SharedMesh() : Handle<Mesh>();
        // Each part is filed under one material and takes submesh 0 alone, so a renderer with more
        // of either cannot be merged here.
        if (!IsStatic(renderer->GetGameObject()) || !renderer->IsEnabled() || !mesh ||
            renderer->SharedMaterials().size() != 1 || mesh->SubMeshCount() != 1) {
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
        // The mark lets a later Combine on the same root merge this batch with newly marked
        // objects.
        SetStatic(batch, true);
        batch->GetTransform()->SetParent(root, false);
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        mesh->CombineMeshes(parts, true, true);
        // Nothing else holds the merged mesh: a sweep of unused assets frees it once its batch has gone with the root.
        Resources::UnloadWhenUnused(mesh);
        batch->AddComponent<MeshFilter>()->SetMesh(mesh);
        batch->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    // Being disabled also keeps these renderers out of the next Combine, which would otherwise
    // merge them twice.
    for (const Handle<MeshRenderer> renderer : merged) {
        renderer->SetEnabled(false);
    }
    // Counts source renderers, not batches: five renderers with two materials between them give 5.
    return static_cast<int>(merged.size());
}

void StaticBatchingUtility::Describe(ClassBuilder<StaticBatchingUtility>& type) {
    type.Method("Combine", &StaticBatchingUtility::Combine, Scripted);
}

}  // namespace engine
