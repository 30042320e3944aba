#pragma once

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

protected:
    void Awake() override;
    void Update() override;

private:
    using Bucket = std::vector<engine::Handle<FXLODGroup>>;
    struct Thresholds {
        float t0, t1, t2;
    };

    static inline engine::Handle<FXLODGroupManager> s_instance;

    Thresholds ThresholdsOf(const FXLODGroup& group) const;
    void DoUpdateLODGroups();
    void DoUpdateLODLevels();
    /// One pass of the re-bucketing over the bucket `which`: `rule` gives the bucket of a group from its distance and
    /// thresholds. The groups that it moves elsewhere, and the dead ones, leave the bucket after the pass.
    template <class Rule>
    void Sweep(int which, Rule rule);
    void Put(int which, engine::Handle<FXLODGroup> group);
    Bucket& BucketAt(int which);

    float _timeElapse = 0;
    engine::Vector3 m_eye;  ///< The main camera's position in the present pass.
    Bucket _lodGroups_lod0;
    Bucket _lodGroups_lod1;
    Bucket _lodGroups_lod2;
    Bucket _lodGroups_other;
    Bucket _lodGroups_remove;
};

}  // namespace Halvar::LOD
