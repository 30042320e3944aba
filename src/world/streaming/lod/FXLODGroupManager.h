#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "world/streaming/lod/FXLODGroup.h"

namespace Halvar::LOD {

/// Sorts the registered effect groups into distance buckets five times a second, while the render pipeline has an
/// enabled main camera, and gives each the level of its bucket. Only the tests that can move a group out of its bucket
/// are made. Lives on an object of its own that outlasts scene loads.
class FXLODGroupManager : public engine::Behaviour {
    BRASK_CLASS(FXLODGroupManager, engine::Behaviour)

public:
    /// Written by quality grading, with the character groups' scale.
    static inline float s_viewDistanceScale = 1;

    float maxViewDistance = 50;
    float maxLOD0 = 0.4f;
    float maxLOD1 = 0.8f;
    float maxLOD2 = 1;
    float updateInterval = 0.2f;

    static engine::Handle<FXLODGroupManager> instance();
    static engine::Handle<FXLODGroupManager> Existing() { return s_instance; }

    void Add(engine::Handle<FXLODGroup> group);
    void Remove(engine::Handle<FXLODGroup> group);
    void Copy(const FXLODGroupManager& other);
    float GetMaxDistance(const FXLODGroup& group) const;
    /// The bucket that holds the group: 0 to 2 by level, 3 for the others, -1 for none.
    int BucketOf(engine::Handle<FXLODGroup> group) const;
    /// Re-buckets and applies the levels now, as the timer does.
    void DoUpdate();

    // What a group tells the manager of itself, so that the manager's record of it stays true.
    static void NoteMoved(engine::ObjectId group);
    static void NoteSettings(const FXLODGroup& group);
    static void NoteShown(const FXLODGroup& group);
    static void NoteRenderersReplaced(FXLODGroup& group);
    static void NoteRendererSwitched(uint32_t record, engine::ObjectId group);
    /// A group that is being freed, whose handles are already false.
    static void Forget(FXLODGroup& group);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// What an update reads of a registered group, kept with the manager, so that an update reaches a group itself
    /// only where the renderers it shows must change.
    struct Record {
        engine::Handle<FXLODGroup> group;
        engine::Vector3 position;
        float maxDistance;
        bool isOverride;
        bool hasPosition;  ///< It watches its transform; without one it stands at the camera.
        bool hasMoved;     ///< Its position is read again at the next update.
        /// Its renderers may differ from what `shown` shows: a set was replaced or a renderer switched since.
        bool isStale;
        int8_t bucket;
        int8_t shown;  ///< The level it showed last, or `kNothingShown` before its first since it was registered.
        eFXLODLevel cap;
    };
    using Bucket = std::vector<uint32_t>;  ///< Places in `m_records`.
    struct Thresholds {
        float t0, t1, t2;
    };

    static constexpr int8_t kNothingShown = -1;
    static inline engine::Handle<FXLODGroupManager> s_instance;

    /// The record of a registered group; null for one that is not.
    Record* RecordOf(const FXLODGroup& group);
    const Record* RecordOf(const FXLODGroup& group) const;
    void Take(Record& record, const FXLODGroup& group) const;
    void Drop(uint32_t place);
    Thresholds ThresholdsOf(const Record& record) const;
    float DistanceOf(const Record& record) const;
    void RefreshMoved();
    void DoUpdateLODGroups();
    void DoUpdateLODLevels();
    /// One pass of the re-bucketing over the bucket `which`: `rule` gives the bucket of a group from its distance and
    /// thresholds. The groups that it moves elsewhere leave the bucket after the pass.
    template <class Rule>
    void Sweep(int which, Rule rule);
    void Put(int which, uint32_t place);
    Bucket& BucketAt(int which);

    float _timeElapse = 0;
    engine::Vector3 m_eye;  ///< The main camera's position in the present pass.
    Bucket _lodGroups_lod0;
    Bucket _lodGroups_lod1;
    Bucket _lodGroups_lod2;
    Bucket _lodGroups_other;
    Bucket _lodGroups_remove;
    std::vector<Record> m_records;
    std::vector<uint32_t> m_unusedRecords;
    std::vector<uint32_t> m_moved;  ///< Records whose group has moved since the last update.
};

}  // namespace Halvar::LOD
