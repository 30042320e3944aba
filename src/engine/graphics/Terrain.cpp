#include "engine/graphics/Terrain.h"

#include "engine/scene/Transform.h"

namespace engine {

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 origin = GetTransform()->Position();
    if (!terrainData) {
        return origin.y;
    }
    return origin.y + terrainData->GetInterpolatedHeight(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

void Terrain::Describe(ClassBuilder<Terrain>& type) {
    type.Field("terrainData", &Terrain::terrainData, Saved | Scripted)
        .Method("SampleHeight", &Terrain::SampleHeight, Scripted);
}

}  // namespace engine
