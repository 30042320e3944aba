#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "world/features/collection/CollectionModelInfos.h"

namespace BraskClient::Collection {

/// Measures a relic model template for the content tools and gives its placement record.
class CollectionModelInfo : public engine::Behaviour {
    BRASK_CLASS(CollectionModelInfo, engine::Behaviour)

public:
    engine::Vector3 localScale;
    engine::Vector3 size;
    float radius = 0;
    float ySize = 0;
    int defectiveType = 0;
    engine::Vector4 tilingOffset = {1, 1, 0, 0};
    float radiusFactor = 1;
    float ySizeOffset = 0;
    engine::Vector3 moveOffset;
    float moveScale = 1;
    engine::Handle<engine::SkinnedMeshRenderer> meshRenderer;
    engine::Handle<engine::MeshFilter> filter;

    /// Stills the model's animator and measures its first mesh: size, radius, the height of its first child.
    void DoEditorInit();
    /// A record named after the object, with every measured and authored value.
    CollectionModelInfos::Info ToInfo() const;
    float GetRadius() const { return radius; }
    float GetYSize() const { return ySize; }
};

}  // namespace BraskClient::Collection
