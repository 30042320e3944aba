/*
 * Gives the baked children of a cloned object their lightmap index and scale offset from the
 * records in the scene's streaming configuration. Start puts the children on a neutral setting and
 * cleans the object's name; Update then polls until the configuration exists, applies the records
 * once and switches the component off. Records are matched by parent name, child name and position
 * in BakedGameObjects, so those three must stay as they were when the records were made.
 */
#include "world/lighting/DynamicLightmapSet.h"

#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/SceneLoadManager.h"

using namespace engine;

namespace {

std::string WithoutClones(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes where the last marker was cut out, so "Lamp(Clone)(Clone)" becomes
    // "Lamp".
    for (size_t found = name.find(kClone); found != std::string::npos; found = name.find(kClone, found)) {
        name.erase(found, kClone.size());
    }
    return name;
}

void ApplyTo(GameObject& object, const DynamicObject& record) {
    if (const Handle<Renderer> renderer = object.GetComponent<Renderer>()) {
        renderer->SetLightmapIndex(record.lightmapIndex);
        renderer->SetLightmapScaleOffset(record.lightmapScaleOffset);
    }
}

}  // namespace

const DynamicObject DynamicLightmapSet::GUARD_SETTING = {.lightmapIndex = 0, .lightmapScaleOffset = {0, 0, 0, 0}};

void DynamicLightmapData::Save(const std::string& parentName, const std::string& bakedGameObjectName,
                               int bakedGameObjectIndex, int lightmapIndex, const Vector4& lightmapScaleOffset) {
    // Appends without looking for an earlier record of the same object; FindSetting returns the
    // first match, so the older one wins.
    arrDynamicObjects.push_back({.parentName = parentName,
                                 .bakedObjectName = bakedGameObjectName,
                                 .bakedObjectIndex = bakedGameObjectIndex,
                                 .lightmapIndex = lightmapIndex,
                                 .lightmapScaleOffset = lightmapScaleOffset});
}

void DynamicLightmapSet::Start() {
    // FetchSettingAndSet compares this name with the records' parent names, from which FindSetting
    // also strips the marker. Without this step a clone would match no record.
    GetGameObject()->SetName(WithoutClones(GetGameObject()->Name()));
    for (const Handle<GameObject>& baked : BakedGameObjects) {
        if (baked) {
            ApplyTo(*baked, GUARD_SETTING);
        }
    }
}

void DynamicLightmapSet::Update() {
    const Handle<SceneLoadManager> streamer = SceneLoadManager::Instance();
    const Handle<SceneObject> configuration = streamer ? streamer->sceneObject() : Handle<SceneObject>();
    if (!configuration) {
        return;
    }
    FetchSettingAndSet(configuration->arrDynamicObjects, true);
    // Disables itself whatever the fetch returned: with an empty record list the children simply
    // keep the guard setting from Start.
    SetEnabled(false);
}

bool DynamicLightmapSet::FetchSettingAndSet(std::vector<DynamicObject>& records, bool notFetchProtect) {
    if (records.empty() || BakedGameObjects.empty()) {
        return false;
    }
    const std::string& parentName = GetGameObject()->Name();
    for (size_t i = 0; i < BakedGameObjects.size(); ++i) {
        const Handle<GameObject> baked = BakedGameObjects[i];
        if (!baked) {
            continue;
        }
        // The slot number is part of the key, so empty slots are skipped but still counted;
        // compacting the list would shift the later objects onto other records.
        const DynamicObject* record = FindSetting(records, baked->Name(), parentName, static_cast<int>(i));
        if (!record && !notFetchProtect) {
            continue;
        }
        ApplyTo(*baked, record ? *record : GUARD_SETTING);
    }
    return true;
}

DynamicObject* DynamicLightmapSet::FindSetting(std::vector<DynamicObject>& records, const std::string& objName,
                                               const std::string& parentName, int bakedObjectIndex) {
    for (DynamicObject& record : records) {
        // The cleaned name is written back into the caller's record, which here belongs to the
        // shared configuration. Repeating it is harmless, and records after a match stay untouched
        // until a later search reaches them.
        record.parentName = WithoutClones(std::move(record.parentName));
        if (record.bakedObjectIndex == bakedObjectIndex && record.bakedObjectName == objName &&
            record.parentName == parentName) {
            return &record;
        }
    }
    return nullptr;
}

void DynamicLightmapData::Describe(ClassBuilder<DynamicLightmapData>& type) {
    type.Field("arrDynamicObjects", &DynamicLightmapData::arrDynamicObjects, Saved)
        .Method("Save", &DynamicLightmapData::Save, ByName);
}

void DynamicLightmapSet::Describe(ClassBuilder<DynamicLightmapSet>& type) {
    type.Field("BakedGameObjects", &DynamicLightmapSet::BakedGameObjects, Saved);
}

void DynamicLightmapControll::Describe(ClassBuilder<DynamicLightmapControll>& /*type*/) {}
