#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/scene/Behaviour.h"
#include "world/streaming/SceneObject.h"

/// A list of the lightmap records of baked objects. The game keeps none of its own for a scene: its records come with
/// the scene's streaming configuration.
class DynamicLightmapData : public engine::DataAsset {
    BRASK_CLASS(DynamicLightmapData, engine::DataAsset)

public:
    void Save(const std::string& parentName, const std::string& bakedGameObjectName, int bakedGameObjectIndex,
              int lightmapIndex, const engine::Vector4& lightmapScaleOffset);
    static std::string GetDynamicLightmapDataPathForCurrentScene() { return {}; }
    static engine::Handle<DynamicLightmapData> GetDynamicLightmapDataForCurrentScene() { return {}; }
    static bool CreateDynamicLightmapDataForCurrentScene(engine::Handle<DynamicLightmapData> /*data*/) { return false; }

    std::vector<DynamicObject> arrDynamicObjects;
};

/// On an instance made at run time from a template whose children were baked: once the scene's streaming
/// configuration is there, gives each baked child the lightmap that its record names, and then disables itself.
/// Until then the children show no lightmap. Main thread only.
class DynamicLightmapSet : public engine::Behaviour {
    BRASK_CLASS(DynamicLightmapSet, engine::Behaviour)

public:
    /// For a baked object that has no record.
    static const DynamicObject GUARD_SETTING;

    /// False when there are no records or no baked objects. Without `notFetchProtect` an object without a record is
    /// left as it is.
    bool FetchSettingAndSet(std::vector<DynamicObject>& records, bool notFetchProtect);
    /// The first record of that object; every "(Clone)" is taken out of the records' parent names on the way.
    static DynamicObject* FindSetting(std::vector<DynamicObject>& records, const std::string& objName,
                                      const std::string& parentName, int bakedObjectIndex);

    std::vector<engine::Handle<engine::GameObject>> BakedGameObjects;

protected:
    void Start() override;
    void Update() override;
};

/// Marks a scene object for the baking tools; it does nothing in the game.
class DynamicLightmapControll : public engine::Behaviour {
    BRASK_CLASS(DynamicLightmapControll, engine::Behaviour)
};
