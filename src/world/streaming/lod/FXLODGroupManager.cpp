/*
 * Keeps a record of each registered effect group and, on a timer, sorts the groups into four
 * distance buckets and gives them the level of their bucket. Add makes the record and picks a
 * first bucket; the Note functions, called by the groups and their renderer watches, keep it
 * current or mark it stale. An update takes the camera position, refreshes moved groups, sweeps
 * the buckets and then applies levels where something would change. Buckets, groups and watches
 * hold places in m_records, so freed records are reused and not erased.
 */
#include "world/streaming/lod/FXLODGroupManager.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace Halvar::LOD {
namespace {

using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::HVPipeline;

// BucketAt indexes an array with these values and OnDestroy loops from the first to the last, so
// they must stay 0 to 3 without gaps.
constexpr int kLod0 = 0;
constexpr int kLod1 = 1;
constexpr int kLod2 = 2;
constexpr int kOther = 3;

}  // namespace

Handle<FXLODGroupManager> FXLODGroupManager::instance() {
    if (!s_instance) {
        const Handle<GameObject> object = GameObject::Create("FXLODGroupManager");
        // AddComponent has to run Awake, which sets s_instance, before the return below reads it.
        object->AddComponent<FXLODGroupManager>();
        DontDestroyOnLoad(object);
    }
    return s_instance;
}

void FXLODGroupManager::Awake() {
    if (s_instance && s_instance.Id() != Id()) {
        // A second manager hands its three level fractions to the first and goes. The first keeps
        // its own maxViewDistance and updateInterval.
        s_instance->Copy(*this);
        DestroyImmediate(Handle<Object>(this));
        return;
    }
    s_instance = this;
}

void FXLODGroupManager::OnDestroy() {
    // The groups' places point into these records.
    for (const Record& record : m_records) {
        if (FXLODGroup* const group = record.group.Get(); group && group->m_record >= 0) {
            group->StopWatchingRenderers();
            group->m_record = -1;
        }
    }
    m_records.clear();
    m_unusedRecords.clear();
    m_moved.clear();
    for (int which = kLod0; which <= kOther; ++which) {
        BucketAt(which).clear();
    }
}

float FXLODGroupManager::GetMaxDistance(const FXLODGroup& group) const {
    return group.OverrideMaxDistance() ? group.MaxDistance() : maxViewDistance;
}

FXLODGroupManager::Thresholds FXLODGroupManager::ThresholdsOf(const Record& record) const {
    // With the defaults, reach is 1 * 50 and the thresholds are 20, 40 and 50; a group with its
    // own distance of 10 at scale 0.5 gets 2, 4 and 5.
    const float reach = s_viewDistanceScale * (record.isOverride ? record.maxDistance : maxViewDistance);
    return {maxLOD0 * reach, maxLOD1 * reach, maxLOD2 * reach};
}

float FXLODGroupManager::DistanceOf(const Record& record) const {
    return record.hasPosition ? Vector3::Distance(m_eye, record.position) : 0;
}

FXLODGroupManager::Record* FXLODGroupManager::RecordOf(const FXLODGroup& group) {
    // The id is compared as well as the range, because a freed place may have gone to another
    // group. The pointer lasts until Add next grows m_records.
    const int place = group.m_record;
    if (place < 0 || static_cast<size_t>(place) >= m_records.size()) {
        return nullptr;
    }
    Record& record = m_records[static_cast<size_t>(place)];
    return record.group.Id() == group.Id() ? &record : nullptr;
}

const FXLODGroupManager::Record* FXLODGroupManager::RecordOf(const FXLODGroup& group) const {
    return const_cast<FXLODGroupManager*>(this)->RecordOf(group);
}

void FXLODGroupManager::Take(Record& record, const FXLODGroup& group) const {
    record.isOverride = group.OverrideMaxDistance();
    record.maxDistance = group.MaxDistance();
    record.cap = group._maxLODLevel;
}

int FXLODGroupManager::BucketOf(Handle<FXLODGroup> group) const {
    const FXLODGroup* const resolved = group.Get();
    const Record* const record = resolved ? RecordOf(*resolved) : nullptr;
    return record ? record->bucket : -1;
}

FXLODGroupManager::Bucket& FXLODGroupManager::BucketAt(int which) {
    Bucket* buckets[] = {&_lodGroups_lod0, &_lodGroups_lod1, &_lodGroups_lod2, &_lodGroups_other};
    return *buckets[which];
}

void FXLODGroupManager::Put(int which, uint32_t place) {
    // The place is appended to the new bucket but not taken from the old one: Sweep does that
    // itself, and Add comes with bucket -1.
    Record& record = m_records[place];
    if (record.bucket != which) {
        record.bucket = static_cast<int8_t>(which);
        BucketAt(which).push_back(place);
    }
}

void FXLODGroupManager::Add(Handle<FXLODGroup> group) {
    FXLODGroup* const resolved = group.Get();
    // A group already registered keeps its one bucket.
    if (!resolved || RecordOf(*resolved)) {
        return;
    }
    // Without a main camera the group starts in kOther, and a later update moves it. The
    // comparisons are strict, as in the sweeps: at default thresholds a distance of 20 gives
    // kLod1.
    int which = kOther;
    if (HVPipeline::hasMainCamera()) {
        const float d = resolved->distance();
        const float reach = s_viewDistanceScale * GetMaxDistance(*resolved);
        which = d < maxLOD0 * reach ? kLod0 : d < maxLOD1 * reach ? kLod1 : d < maxLOD2 * reach ? kLod2 : kOther;
    }
    uint32_t place = 0;
    if (m_unusedRecords.empty()) {
        place = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    } else {
        place = m_unusedRecords.back();
        m_unusedRecords.pop_back();
    }
    Record& record = m_records[place];
    record = {};
    record.group = group;
    record.hasPosition = resolved->m_position.IsWatching();
    record.position = record.hasPosition ? resolved->m_position.Position() : Vector3::Zero();
    record.bucket = -1;
    // No target level equals kNothingShown, so the first update sets the renderers even if the
    // level is None.
    record.shown = kNothingShown;
    Take(record, *resolved);
    resolved->m_record = static_cast<int>(place);
    Put(which, place);
    resolved->WatchRenderers(place);
}

void FXLODGroupManager::Drop(uint32_t place) {
    Record& record = m_records[place];
    Bucket& bucket = BucketAt(record.bucket);
    if (const auto found = std::find(bucket.begin(), bucket.end(), place); found != bucket.end()) {
        bucket.erase(found);
    }
    record.group = nullptr;
    record.bucket = -1;
    m_unusedRecords.push_back(place);
}

void FXLODGroupManager::Remove(Handle<FXLODGroup> group) {
    FXLODGroup* const resolved = group.Get();
    if (!resolved || !RecordOf(*resolved)) {
        return;
    }
    // The exchange hands over the old place and leaves -1 in the group, so a second removal, such
    // as OnDisable after SetDisable, returns early.
    Drop(static_cast<uint32_t>(std::exchange(resolved->m_record, -1)));
    resolved->StopWatchingRenderers();
}

void FXLODGroupManager::Forget(FXLODGroup& group) {
    FXLODGroupManager* const manager = s_instance.Get();
    // RecordOf compares ids without resolving the handle, so it still finds the record of a group
    // being freed.
    if (manager && manager->RecordOf(group)) {
        manager->Drop(static_cast<uint32_t>(std::exchange(group.m_record, -1)));
    }
}

void FXLODGroupManager::NoteMoved(ObjectId group) {
    FXLODGroupManager* const manager = s_instance.Get();
    const FXLODGroup* const resolved = Handle<FXLODGroup>(group).Get();
    if (!manager || !resolved) {
        return;
    }
    if (Record* const record = manager->RecordOf(*resolved); record && !record->hasMoved) {
        record->hasMoved = true;
        manager->m_moved.push_back(static_cast<uint32_t>(resolved->m_record));
    }
}

void FXLODGroupManager::NoteSettings(const FXLODGroup& group) {
    if (FXLODGroupManager* const manager = s_instance.Get()) {
        if (Record* const record = manager->RecordOf(group)) {
            manager->Take(*record, group);
        }
    }
}

void FXLODGroupManager::NoteShown(const FXLODGroup& group) {
    if (FXLODGroupManager* const manager = s_instance.Get()) {
        if (Record* const record = manager->RecordOf(group)) {
            record->shown = static_cast<int8_t>(group._curLODLevel);
            record->isStale = false;
        }
    }
}

void FXLODGroupManager::NoteRenderersReplaced(FXLODGroup& group) {
    if (FXLODGroupManager* const manager = s_instance.Get()) {
        if (Record* const record = manager->RecordOf(group)) {
            // The target level may be unchanged, but the new renderers have not taken it, so the
            // mark stops the update from passing the group over.
            record->isStale = true;
            group.WatchRenderers(static_cast<uint32_t>(group.m_record));
        }
    }
}

void FXLODGroupManager::NoteRendererSwitched(uint32_t place, ObjectId group) {
    FXLODGroupManager* const manager = s_instance.Get();
    if (manager && place < manager->m_records.size() && manager->m_records[place].group.Id() == group) {
        manager->m_records[place].isStale = true;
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
    // Time is added only while there is a main camera. The remainder is dropped: with frames of
    // 0.07 seconds the third reaches 0.21, an update runs and counting restarts from 0.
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
    // The order matters: distances need the new eye and positions, and levels need the new
    // buckets.
    m_eye = camera->GetTransform()->Position();
    RefreshMoved();
    DoUpdateLODGroups();
    DoUpdateLODLevels();
}

void FXLODGroupManager::RefreshMoved() {
    for (const uint32_t place : m_moved) {
        // A place freed since it was listed has an empty group and just loses its flag; one freed
        // and reused may be listed twice and is read twice to the same end.
        Record& record = m_records[place];
        record.hasMoved = false;
        if (FXLODGroup* const group = record.group.Get()) {
            record.hasPosition = group->m_position.IsWatching();
            record.position = record.hasPosition ? group->m_position.Position() : Vector3::Zero();
        }
    }
    m_moved.clear();
}

template <class Rule>
void FXLODGroupManager::Sweep(int which, Rule rule) {
    // The groups that stay close up in place as the pass goes, so that the bucket is walked once.
    Bucket& bucket = BucketAt(which);
    size_t kept = 0;
    for (size_t index = 0; index < bucket.size(); ++index) {
        const uint32_t place = bucket[index];
        const Record& record = m_records[place];
        const int target = rule(DistanceOf(record), ThresholdsOf(record));
        // Put appends to a different bucket, so this one can be walked meanwhile. If 7 leaves the
        // places 4, 7, 9, then 9 moves into slot 1 and the resize to 2 cuts the tail.
        if (target != which) {
            Put(target, place);
            _lodGroups_remove.push_back(place);
            continue;
        }
        bucket[kept++] = place;
    }
    bucket.resize(kept);
    _lodGroups_remove.clear();
}

void FXLODGroupManager::DoUpdateLODGroups() {
    // No pass adds to the bucket it walks. A group that has been destroyed has left already, when it was freed.
    Sweep(kLod0, [](float d, const Thresholds& t) {
        if (d >= t.t0) {
            return d < t.t1 ? kLod1 : d < t.t2 ? kLod2 : kOther;
        }
        return kLod0;
    });
    // With thresholds 20, 40 and 50, a group stays here from 20 up to just below 40; 45 sends it
    // to kLod2 and 50 to kOther. One moved to a later bucket is tested again there, and with
    // rising thresholds it stays.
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
    // Every group is given its bucket's level. One that already shows the level it would be given, and whose
    // renderers nobody has switched or replaced since, would change nothing, so it is passed over.
    const int quality = static_cast<int>(CustomGraphicsSettings::fxQuality);
    const std::pair<int, eFXLODLevel> levels[] = {{kLod0, eFXLODLevel::LOD0},
                                                  {kLod1, eFXLODLevel::LOD1},
                                                  {kLod2, eFXLODLevel::LOD2},
                                                  {kOther, eFXLODLevel::None}};
    for (const auto& [which, level] : levels) {
        const Bucket& bucket = BucketAt(which);
        for (size_t index = 0; index < bucket.size(); ++index) {
            const Record& record = m_records[bucket[index]];
            // Quality and cap count at each update, so a change in either shows though the bucket
            // stays: in kLod0 without a cap, quality 1 gives target 1 and quality 2 gives 0.
            const auto target = static_cast<int8_t>(FXLODGroup::TargetLevel(level, record.cap, quality));
            if (target == record.shown && !record.isStale) {
                continue;
            }
            if (FXLODGroup* const group = record.group.Get()) {
                // The bucket's level is passed, not target, as SetLODLevel works the target out
                // itself and then updates shown and isStale through NoteShown.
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
