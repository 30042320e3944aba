/*
 * Measures a model's mesh and stores its size, height offset and scale in the component; `ToInfo`
 * then packs these with the component's other settings into a record named after the object.
 * `DoEditorInit` has to come first, or the record carries older measurements.
 */
#include "world/features/collection/CollectionModelInfo.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionModelInfo::DoEditorInit() {
    GameObject& object = *GetGameObject();
    if (const Handle<Animator> animator = object.GetComponentInChildren<Animator>()) {
        animator->SetEnabled(false);
    }
    Handle<Mesh> mesh;
    Transform* measured = nullptr;
    // A mesh filter wins over a skinned mesh. If the filter is there but has no mesh, the skinned
    // one is not tried and the error below follows.
    if (const Handle<MeshFilter> found = object.GetComponentInChildren<MeshFilter>()) {
        mesh = found->SharedMesh();
        filter = found;
        measured = found->GetTransform();
    } else if (const Handle<SkinnedMeshRenderer> skinned = object.GetComponentInChildren<SkinnedMeshRenderer>()) {
        mesh = skinned->SharedMesh();
        meshRenderer = skinned;
        measured = skinned->GetTransform();
    }
    if (!mesh || !measured) {
        Log::Error("Can not Find a mesh in prefab " + object.Name());
        return;
    }
    const Vector3 lossyScale = measured->LossyScale();
    mesh->RecalculateBounds();
    const Transform& own = *object.GetTransform();
    // Gives the size the mesh has when the model's own scale is 1. Mesh bounds of (2, 1, 1) on a
    // child with world scale 1 under a root with scale 2 give (1, 0.5, 0.5). Only x is used, so
    // scales must be uniform, and the root's x scale must not be 0.
    size = mesh->GetBounds().Size() * lossyScale.x / own.LocalScale().x;
    // The longest full side, not half of it: 1 in that example.
    radius = std::max({size.x, size.y, size.z});
    ySize = own.ChildCount() > 0 ? own.GetChild(0)->LocalPosition().y : 0;
    // Despite the name this holds the world scale of the measured node, parents included.
    localScale = lossyScale;
}

CollectionModelInfos::Info CollectionModelInfo::ToInfo() const {
    return {.name = GetGameObject()->Name(),
            .localScale = localScale,
            .size = size,
            .radius = radius,
            .ySize = ySize,
            .defectiveType = defectiveType,
            .tilingOffset = tilingOffset,
            .radiusFactor = radiusFactor,
            .ySizeOffset = ySizeOffset,
            .moveOffset = moveOffset,
            .moveScale = moveScale};
}

void CollectionModelInfo::Describe(ClassBuilder<CollectionModelInfo>& type) {
    type.Field("localScale", &CollectionModelInfo::localScale, Saved | Scripted)
        .Field("size", &CollectionModelInfo::size, Saved | Scripted)
        .Field("radius", &CollectionModelInfo::radius, Saved | Scripted)
        .Field("ySize", &CollectionModelInfo::ySize, Saved | Scripted)
        .Field("defectiveType", &CollectionModelInfo::defectiveType, Saved | Scripted)
        .Field("tilingOffset", &CollectionModelInfo::tilingOffset, Saved | Scripted)
        .Field("radiusFactor", &CollectionModelInfo::radiusFactor, Saved | Scripted)
        .Field("ySizeOffset", &CollectionModelInfo::ySizeOffset, Saved | Scripted)
        .Field("moveOffset", &CollectionModelInfo::moveOffset, Saved | Scripted)
        .Field("moveScale", &CollectionModelInfo::moveScale, Saved | Scripted)
        .Field("meshRenderer", &CollectionModelInfo::meshRenderer, Saved | Scripted)
        .Field("filter", &CollectionModelInfo::filter, Saved | Scripted)
        .Method("DoEditorInit", &CollectionModelInfo::DoEditorInit, Scripted)
        .Method("ToInfo", &CollectionModelInfo::ToInfo, Scripted)
        .Method("GetRadius", &CollectionModelInfo::GetRadius, Scripted)
        .Method("GetYSize", &CollectionModelInfo::GetYSize, Scripted);
}

}  // namespace BraskClient::Collection
