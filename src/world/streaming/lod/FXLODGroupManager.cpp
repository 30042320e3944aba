#include "world/streaming/lod/FXLODGroupManager.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>

using namespace engine;

namespace Halvar::LOD {
namespace {

using Halvar::SRP::HVPipeline;

constexpr int kLod0 = 0;
constexpr int kLod1 = 1;
constexpr int kLod2 = 2;
constexpr int kOther = 3;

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
    return group ? group->m_bucket : -1;
}

FXLODGroupManager::Bucket& FXLODGroupManager::BucketAt(int which) {
    Bucket* buckets[] = {&_lodGroups_lod0, &_lodGroups_lod1, &_lodGroups_lod2, &_lodGroups_other};
    return *buckets[which];
}

void FXLODGroupManager::Put(int which, Handle<FXLODGroup> group) {
    if (group->m_bucket != which) {
        group->m_bucket = which;
        BucketAt(which).push_back(group);
    }
}

void FXLODGroupManager::Add(Handle<FXLODGroup> group) {
    // A group already registered keeps its one bucket.
    if (!group || BucketOf(group) >= 0) {
        return;
    }
    if (!HVPipeline::hasMainCamera()) {
        Put(kOther, group);
        return;
    }
    const Thresholds t = ThresholdsOf(*group);
    const float d = group->distance();
    Put(d < t.t0 ? kLod0 : d < t.t1 ? kLod1 : d < t.t2 ? kLod2 : kOther, group);
}

void FXLODGroupManager::Remove(Handle<FXLODGroup> group) {
    if (!group || group->m_bucket < 0) {
        return;
    }
    Bucket& bucket = BucketAt(group->m_bucket);
    group->m_bucket = -1;
    if (const auto found = std::find(bucket.begin(), bucket.end(), group); found != bucket.end()) {
        bucket.erase(found);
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
    const Handle<Camera> camera = HVPipeline::mainCamera();
    if (!camera) {
        return;
    }
    m_eye = camera->GetTransform()->Position();
    DoUpdateLODGroups();
    DoUpdateLODLevels();
}

void FXLODGroupManager::Flush(Bucket& bucket, int which) {
    if (!_lodGroups_remove.empty()) {
        std::erase_if(bucket, [which](Handle<FXLODGroup> group) { return !group || group->m_bucket != which; });
        _lodGroups_remove.clear();
    }
}

void FXLODGroupManager::DoUpdateLODGroups() {
    // No pass adds to the bucket it walks; a dead group is dropped wherever it is found.
    for (const Handle<FXLODGroup> group : _lodGroups_lod0) {
        const FXLODGroup* const resolved = group.Get();
        if (!resolved) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*resolved);
        const float d = resolved->DistanceFrom(m_eye);
        if (d >= t.t0) {
            Put(d < t.t1 ? kLod1 : d < t.t2 ? kLod2 : kOther, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod0, kLod0);
    for (const Handle<FXLODGroup> group : _lodGroups_lod1) {
        const FXLODGroup* const resolved = group.Get();
        if (!resolved) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*resolved);
        const float d = resolved->DistanceFrom(m_eye);
        if (d >= t.t1) {
            Put(d < t.t2 ? kLod2 : kOther, group);
            _lodGroups_remove.push_back(group);
        } else if (d < t.t0) {
            Put(kLod0, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod1, kLod1);
    for (const Handle<FXLODGroup> group : _lodGroups_lod2) {
        const FXLODGroup* const resolved = group.Get();
        if (!resolved) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*resolved);
        const float d = resolved->DistanceFrom(m_eye);
        if (d >= t.t2) {
            Put(kOther, group);
            _lodGroups_remove.push_back(group);
        } else if (d < t.t1) {
            Put(d < t.t0 ? kLod0 : kLod1, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_lod2, kLod2);
    for (const Handle<FXLODGroup> group : _lodGroups_other) {
        const FXLODGroup* const resolved = group.Get();
        if (!resolved) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const Thresholds t = ThresholdsOf(*resolved);
        const float d = resolved->DistanceFrom(m_eye);
        if (d < t.t2) {
            Put(d < t.t0 ? kLod0 : d < t.t1 ? kLod1 : kLod2, group);
            _lodGroups_remove.push_back(group);
        }
    }
    Flush(_lodGroups_other, kOther);
}

void FXLODGroupManager::DoUpdateLODLevels() {
    const std::pair<Bucket*, eFXLODLevel> levels[] = {{&_lodGroups_lod0, eFXLODLevel::LOD0},
                                                      {&_lodGroups_lod1, eFXLODLevel::LOD1},
                                                      {&_lodGroups_lod2, eFXLODLevel::LOD2},
                                                      {&_lodGroups_other, eFXLODLevel::None}};
    for (const auto& [bucket, level] : levels) {
        for (const Handle<FXLODGroup> handle : *bucket) {
            if (FXLODGroup* const group = handle.Get()) {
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
