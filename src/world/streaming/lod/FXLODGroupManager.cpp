#include "world/streaming/lod/FXLODGroupManager.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>

using namespace engine;

namespace Halvar::LOD {
namespace {

using Halvar::SRP::HVPipeline;

bool Holds(const std::vector<Handle<FXLODGroup>>& bucket, Handle<FXLODGroup> group) {
    return std::find(bucket.begin(), bucket.end(), group) != bucket.end();
}

}  // namespace

Handle<FXLODGroupManager> FXLODGroupManager::instance() {
    if (!s_instance) {
        const Handle<GameObject> object = GameObject::Create("FXLODGroupManager");
        object->AddComponent<FXLODGroupManager>();
        DontDestroyOnLoad(object);
    }
    return s_instance;
}

void FXLODGroupManager::Awake() {
    if (s_instance && s_instance.Id() != Id()) {
        s_instance->Copy(*this);
        DestroyImmediate(Handle<Object>(this));
        return;
    }
    s_instance = this;
}

float FXLODGroupManager::GetMaxDistance(const FXLODGroup& group) const {
    return group.OverrideMaxDistance ? group.MaxDistance : maxViewDistance;
}

FXLODGroupManager::Thresholds FXLODGroupManager::ThresholdsOf(const FXLODGroup& group) const {
    const float reach = s_viewDistanceScale * GetMaxDistance(group);
    return {maxLOD0 * reach, maxLOD1 * reach, maxLOD2 * reach};
}

int FXLODGroupManager::BucketOf(Handle<FXLODGroup> group) const {
    const Bucket* buckets[] = {&_lodGroups_lod0, &_lodGroups_lod1, &_lodGroups_lod2, &_lodGroups_other};
    for (int index = 0; index < 4; ++index) {
        if (Holds(*buckets[index], group)) {
            return index;
        }
    }
    return -1;
}

void FXLODGroupManager::Put(Bucket& bucket, Handle<FXLODGroup> group) {
    if (!Holds(bucket, group)) {
        bucket.push_back(group);
    }
}

void FXLODGroupManager::Add(Handle<FXLODGroup> group) {
    // A group already registered keeps its one bucket.
    if (!group || BucketOf(group) >= 0) {
        return;
    }
    if (!HVPipeline::hasMainCamera()) {
        _lodGroups_other.push_back(group);
        return;
    }
    const Thresholds t = ThresholdsOf(*group);
    const float d = group->distance();
    Bucket& bucket = d < t.t0   ? _lodGroups_lod0
                     : d < t.t1 ? _lodGroups_lod1
                     : d < t.t2 ? _lodGroups_lod2
                                : _lodGroups_other;
    bucket.push_back(group);
}

void FXLODGroupManager::Remove(Handle<FXLODGroup> group) {
    for (Bucket* bucket : {&_lodGroups_lod0, &_lodGroups_lod1, &_lodGroups_lod2, &_lodGroups_other}) {
        if (const auto found = std::find(bucket->begin(), bucket->end(), group); found != bucket->end()) {
            bucket->erase(found);
            return;
        }
    }
}

void FXLODGroupManager::Copy(const FXLODGroupManager& other) {
    _lodGroups_remove.clear();
    _timeElapse = 0;
    maxLOD0 = other.maxLOD0;
    maxLOD1 = other.maxLOD1;
    maxLOD2 = other.maxLOD2;
}

void FXLODGroupManager::Update() {
    if (!HVPipeline::hasMainCamera()) {
        return;
    }
    _timeElapse += Time::DeltaTime();
    if (updateInterval < _timeElapse) {
        DoUpdate();
        _timeElapse = 0;
    }
}

void FXLODGroupManager::DoUpdate() {
    if (!HVPipeline::mainCamera()) {
        return;
    }
    DoUpdateLODGroups();
    DoUpdateLODLevels();
}

void FXLODGroupManager::Flush(Bucket& bucket) {
    if (!_lodGroups_remove.empty()) {
        std::erase_if(bucket, [&](Handle<FXLODGroup> group) { return Holds(_lodGroups_remove, group); });
        _lodGroups_remove.clear();
    }
}

void FXLODGroupManager::DoUpdateLODGroups() {
    // No pass adds to the bucket it walks; a dead group is dropped wherever it is found.
    for (const Handle<FXLODGroup> group : _lodGroups_lod0) {
        if (!group) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*group);
        const float d = group->distance();
        if (d >= t.t0) {
            Put(d < t.t1 ? _lodGroups_lod1 : d < t.t2 ? _lodGroups_lod2 : _lodGroups_other, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod0);
    for (const Handle<FXLODGroup> group : _lodGroups_lod1) {
        if (!group) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*group);
        const float d = group->distance();
        if (d >= t.t1) {
            Put(d < t.t2 ? _lodGroups_lod2 : _lodGroups_other, group);
            _lodGroups_remove.push_back(group);
        } else if (d < t.t0) {
            Put(_lodGroups_lod0, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod1);
    for (const Handle<FXLODGroup> group : _lodGroups_lod2) {
        if (!group) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*group);
        const float d = group->distance();
        if (d >= t.t2) {
            Put(_lodGroups_other, group);
            _lodGroups_remove.push_back(group);
        } else if (d < t.t1) {
            Put(d < t.t0 ? _lodGroups_lod0 : _lodGroups_lod1, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod2);
    for (const Handle<FXLODGroup> group : _lodGroups_other) {
        if (!group) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*group);
        const float d = group->distance();
        if (d < t.t2) {
            Put(d < t.t0 ? _lodGroups_lod0 : d < t.t1 ? _lodGroups_lod1 : _lodGroups_lod2, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_other);
}

void FXLODGroupManager::DoUpdateLODLevels() {
    const std::pair<Bucket*, eFXLODLevel> levels[] = {{&_lodGroups_lod0, eFXLODLevel::LOD0},
                                                      {&_lodGroups_lod1, eFXLODLevel::LOD1},
                                                      {&_lodGroups_lod2, eFXLODLevel::LOD2},
                                                      {&_lodGroups_other, eFXLODLevel::None}};
    for (const auto& [bucket, level] : levels) {
        for (const Handle<FXLODGroup> group : *bucket) {
            if (group) {
                group->SetLODLevel(level);
            }
        }
    }
}

void FXLODGroupManager::Describe(ClassBuilder<FXLODGroupManager>& type) {
    using Self = FXLODGroupManager;
    type.Field("maxViewDistance", &Self::maxViewDistance, Saved)
        .Field("maxLOD0", &Self::maxLOD0, Saved)
        .Field("maxLOD1", &Self::maxLOD1, Saved)
        .Field("maxLOD2", &Self::maxLOD2, Saved)
        .Field("updateInterval", &Self::updateInterval, Saved);
}

}  // namespace Halvar::LOD
