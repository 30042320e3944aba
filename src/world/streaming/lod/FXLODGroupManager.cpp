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

template <class Rule>
void FXLODGroupManager::Sweep(int which, Rule rule) {
    // The groups that stay close up in place as the pass goes, so that the bucket is walked once.
    Bucket& bucket = BucketAt(which);
    size_t kept = 0;
    for (size_t index = 0; index < bucket.size(); ++index) {
        const Handle<FXLODGroup> group = bucket[index];
        const FXLODGroup* const resolved = group.Get();
        if (!resolved) {
            _lodGroups_remove.push_back(group);
            continue;
        }
        const int target = rule(resolved->DistanceFrom(m_eye), ThresholdsOf(*resolved));
        if (target != which) {
            Put(target, group);
            _lodGroups_remove.push_back(group);
            continue;
        }
        bucket[kept++] = group;
    }
    bucket.resize(kept);
    _lodGroups_remove.clear();
}

void FXLODGroupManager::DoUpdateLODGroups() {
    // No pass adds to the bucket it walks; a dead group is dropped wherever it is found.
    Sweep(kLod0, [](float d, const Thresholds& t) {
        if (d >= t.t0) {
            return d < t.t1 ? kLod1 : d < t.t2 ? kLod2 : kOther;
        }
        return kLod0;
    });
    Sweep(kLod1, [](float d, const Thresholds& t) {
        if (d >= t.t1) {
            return d < t.t2 ? kLod2 : kOther;
        }
        return d < t.t0 ? kLod0 : kLod1;
    });
    Sweep(kLod2, [](float d, const Thresholds& t) {
        if (d >= t.t2) {
            return kOther;
        }
        if (d < t.t1) {
            return d < t.t0 ? kLod0 : kLod1;
        }
        return kLod2;
    });
    Sweep(kOther, [](float d, const Thresholds& t) {
        if (d < t.t2) {
            return d < t.t0 ? kLod0 : d < t.t1 ? kLod1 : kLod2;
        }
        return kOther;
    });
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
