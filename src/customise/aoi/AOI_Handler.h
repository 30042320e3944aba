#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Transform;
}

namespace BraskClient {

/// Keeps the other players it is told about and, every `updateInterval` seconds, ranks them by distance to the own
/// player: the nearest go to the load queue, the loaded ones, farthest first, to the unload queue. A derived handler
/// adds and removes the records and does the work in `OnUpdate`. Its public fields are settings. Main thread only.
class AOI_Handler {
    BRASK_CLASS(AOI_Handler)

public:
    enum class EStatus { None = 0, Done = 1 };

    /// One player in view. `Done` means loaded or being loaded.
    class ActorInfo {
        BRASK_CLASS(ActorInfo)

    public:
        virtual ~ActorInfo() = default;

        int64_t id = 0;
        engine::Handle<engine::Transform> tran;
        float dist = 0;  ///< Squared distance to the own player at the last ranking.
        EStatus status = EStatus::None;
    };

    /// How far and how many, for one grade.
    struct DistanceInfo {
        BRASK_RECORD(DistanceInfo)

        float distance = 0;
        int maxCount = 0;
    };

    using ActorPtr = std::shared_ptr<ActorInfo>;

    virtual ~AOI_Handler() = default;

    virtual void Update(float dt, const engine::Vector3& position);
    virtual void OnUpdate(float) {}
    virtual void OnOutRange(const ActorPtr&) {}
    virtual void OnInRange(const ActorPtr&) {}
    /// Takes the distances of grade `level` (0 and 1 both the first entry; past the list the last one).
    virtual void OnGradeChanged(int level);
    virtual void OnPlayerEnter(int64_t, engine::Handle<engine::Transform>) {}
    virtual void OnPlayerLeave(int64_t, engine::Handle<engine::Transform>) {}
    virtual void Clean() {}
    virtual void DoDestroy() {}

    const std::deque<ActorPtr>& PendingLoads() const { return _pendingLoadTask; }
    const std::deque<ActorPtr>& PendingUnloads() const { return _pendingUnloadTask; }

    std::vector<DistanceInfo> gradeInfos;
    float minMaxDistGap = 3;
    float updateInterval = 0.5f;

protected:
    void Rank(const engine::Vector3& position);

    float m_minSqrDist = 0;
    float m_maxSqrDist = 0;
    int m_maxCount = 0;
    engine::OrderedMap<int64_t, ActorPtr> m_id2Actor;
    std::vector<ActorPtr> m_tempLst;
    float m_updateTimer = 0.5f;
    std::deque<ActorPtr> _pendingLoadTask;
    std::deque<ActorPtr> _pendingUnloadTask;
};

}  // namespace BraskClient
