#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

/// Where a streamed object, or one of its direct children, stands.
struct TransData {
    BRASK_RECORD(TransData)

    double pX = 0, pY = 0, pZ = 0;  ///< World position.
    double rX = 0, rY = 0, rZ = 0;  ///< Local Euler angles, in degrees.
    double sX = 1, sY = 1, sZ = 1;  ///< Local scale.
    bool bShow = true;
};

/// The baked lightmap of one renderer of a streamed object.
struct LightData {
    BRASK_RECORD(LightData)

    int lightIndex = -1;
    float lightOffsetX = 1, lightOffsetY = 1;  ///< Scale.
    float lightOffsetZ = 0, lightOffsetW = 0;  ///< Offset.
};

/// One streamable object of a scene.
struct SceneNode {
    BRASK_RECORD(SceneNode)

    /// Of the object it hangs under: a root name, or a root name, "/" and a path below it. One that contains "Effect"
    /// marks an effect, which takes no lightmaps.
    std::string path;
    std::string name;  ///< Of its template.
    /// The object first, then its direct children in order.
    std::vector<TransData> trans;
    /// Taken by its renderers in order.
    std::vector<LightData> lights;
    engine::Vector3 Center;
    float Radius = 0;
};

/// The lightmap of a baked object inside an instance made at run time.
struct DynamicObject {
    BRASK_RECORD(DynamicObject)

    std::string parentName;  ///< Of the instance's root; a "(Clone)" in it is ignored when matching.
    std::string bakedObjectName;
    int bakedObjectIndex = 0;  ///< Among its root's baked objects.
    int lightmapIndex = 0;
    engine::Vector4 lightmapScaleOffset;
};

/// What a streamed scene holds beside its scene, in the settings asset named after it with "_conf" appended.
class SceneObject : public engine::DataAsset {
    BRASK_CLASS(SceneObject, engine::DataAsset)

public:
    // The extent, which the client does not read.
    int minX = 0;
    int minZ = 0;
    int maxX = 0;
    int maxZ = 0;
    /// A node's place here is its index everywhere.
    std::vector<SceneNode> AllObjectArray;
    std::vector<DynamicObject> arrDynamicObjects;
};
