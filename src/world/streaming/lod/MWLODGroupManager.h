#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "world/streaming/lod/MWLODGroup.h"

namespace Morwen::LOD {

/// The distances of one kind of group. Levels are chosen by shares of the view distance.
struct LODConfig {
    BRASK_RECORD(LODConfig)

    float maxViewDistance = 0;  ///< In metres.
    float maxLOD0 = 0;          ///< Below this share of the view distance, `LOD0`.
    float maxLOD1 = 0;          ///< Below this share, `LOD1`; at and beyond it, `LOD2`.
    float maxLOD2 = 0;          ///< Kept and copied, but no level depends on it.
};

/// Chooses the level of every registered `MWLODGroup` by its distance to the main camera, five times a second while
/// the render pipeline has an enabled main camera. Lives on an object of its own that outlasts scene loads; one placed
/// in a later scene hands its settings over and goes.
class MWLODGroupManager : public engine::Behaviour {
    BRASK_CLASS(MWLODGroupManager, engine::Behaviour)

public:
    /// Written by quality grading; multiplies every view distance.
    static inline float s_viewDistanceScale = 1;

    float updateInterval = 0.2f;
    LODConfig localPlayerCfg;
    LODConfig otherPlayerCfg;
    LODConfig npcCfg;
    LODConfig palCfg;
    LODConfig petCfg;
    LODConfig monsterCfg;
    LODConfig BOSSCfg;
    LODConfig smallSceneCfg;
    LODConfig mediumSceneCfg;
    LODConfig bigSceneCfg;
    bool iCopy = true;

    /// Made, with the default distances, when there is none.
    static engine::Handle<MWLODGroupManager> instance();
    /// The manager, without making one.
    static engine::Handle<MWLODGroupManager> Existing() { return s_instance; }

    void Add(engine::Handle<MWLODGroup> group);
    void Remove(engine::Handle<MWLODGroup> group);
    bool Contains(engine::Handle<MWLODGroup> group) const;
    int Count() const { return static_cast<int>(_lodGroups.size()); }
    void Reset();
    const LODConfig& GetLODCfg(MWLODGroup::eLODType type) const;
    void Copy(const MWLODGroupManager& other);
    /// Runs the level choice now, as the timer does.
    void Evaluate();

    // What a group tells its manager of itself, so that the manager's records of it stay true.
    static void NoteMoved(engine::ObjectId group);
    void NoteLevel(engine::Handle<MWLODGroup> group);
    void NoteType(engine::Handle<MWLODGroup> group);

    // Developer diagnostics.
    void getLocalPlayerLel(bool force);
    void CheckLocalPlayerLel();

protected:
    void Awake() override;
    void Update() override;

private:
    /// What an evaluation reads of a registered group, kept beside the list, so that a pass reaches a group itself
    /// only where its level changes or it loads levels on demand.
    struct Record {
        engine::Vector3 position;
        MWLODGroup::eLODType type;
        MWLODGroup::eLODLevel level;  ///< Its current level.
        /// It woke before it was registered, and loads no level on demand; the others are evaluated through the group.
        bool isKept;
        bool hasMoved;  ///< Its position is read again at the next pass.
    };

    static inline engine::Handle<MWLODGroupManager> s_instance;

    Record RecordOf(const MWLODGroup& group) const;
    Record* FindRecord(engine::Handle<MWLODGroup> group);

    /// Registered groups, and where each stands in that list.
    std::vector<engine::Handle<MWLODGroup>> _lodGroups;
    std::vector<Record> m_records;  ///< One for each of `_lodGroups`, in the same place.
    std::vector<engine::Handle<MWLODGroup>> m_moved;
    size_t m_hint = 0;  ///< Where the group that a pass evaluates stood when the pass began.
    std::unordered_map<engine::Handle<MWLODGroup>, size_t> m_places;
    std::vector<engine::Handle<MWLODGroup>> m_snapshot;
    int m_removals = 0;  ///< Counts removals, so that a pass knows whether its snapshot is still whole.
    float _timeElapse = 0;
};

}  // namespace Morwen::LOD
