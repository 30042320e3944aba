/*
 * Turns a grade into distance limits and sorts the recorded players into a load and an unload
 * queue. `OnGradeChanged` sets the squared limits that `Rank` compares with, so it has to run
 * before a ranking can load anybody. `Update` ranks at intervals but calls `OnUpdate` on each
 * tick, where a derived handler can work the queues off bit by bit. Both queues are rebuilt by
 * each ranking, so entries left over are dropped unless they still qualify.
 */
#include "customise/aoi/AOI_Handler.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;

void AOI_Handler::OnGradeChanged(int level) {
    if (gradeInfos.empty()) {
        Debugger::LogError("AOI_Handler.OnGradeChanged: gradeInfos is empty, so grade {0} loads nobody", level);
        m_minSqrDist = 0;
        m_maxSqrDist = 0;
        m_maxCount = 0;
        return;
    }
    // With two entries, level 3 gives min(2, 1) = 1, the last entry; level 0 or below gives the
    // first.
    const size_t index = std::min(static_cast<size_t>(std::max(0, level - 1)), gradeInfos.size() - 1);
    const DistanceInfo& info = gradeInfos[index];
    m_minSqrDist = info.distance * info.distance;
    // Loading stops at the inner distance and unloading starts at the outer one, so a player
    // walking along the edge does not flip between them. Distance 10 with gap 3 gives 100 and 169:
    // at 11 a loaded player stays, and one not loaded is not queued.
    const float outer = info.distance + minMaxDistGap;
    m_maxSqrDist = outer * outer;
    m_maxCount = info.maxCount;
}

void AOI_Handler::Update(float dt, const Vector3& position) {
    m_updateTimer += dt;
    if (m_updateTimer > updateInterval) {
        // Subtracting keeps the remainder for an even rhythm. After a long frame the surplus
        // causes a ranking on the following ticks, one per call.
        m_updateTimer -= updateInterval;
        Rank(position);
    }
    OnUpdate(dt);
}

void AOI_Handler::Rank(const Vector3& position) {
    m_tempLst.clear();
    for (const auto& [id, actor] : m_id2Actor) {
        if (!actor->tran) {
            continue;
        }
        actor->dist = (actor->tran->Position() - position).SqrMagnitude();
        m_tempLst.push_back(actor);
    }
    // A strict order: equal distances keep the order in which the players entered.
    std::stable_sort(m_tempLst.begin(), m_tempLst.end(),
                     [](const ActorPtr& a, const ActorPtr& b) { return a->dist < b->dist; });

    // Loaded players beyond the outer distance, or ranked past the count, are offered back, the farthest first.
    _pendingUnloadTask.clear();
    for (size_t rank = m_tempLst.size(); rank-- > 0;) {
        const ActorPtr& actor = m_tempLst[rank];
        const bool kept = static_cast<int>(rank) < m_maxCount && actor->dist <= m_maxSqrDist;
        if (actor->status == EStatus::Done && !kept) {
            _pendingUnloadTask.push_back(actor);
        }
    }

    _pendingLoadTask.clear();
    // Clamped before the cast, since a negative count would become a huge unsigned number.
    const size_t count = std::min(static_cast<size_t>(std::max(0, m_maxCount)), m_tempLst.size());
    for (size_t rank = 0; rank < count; ++rank) {
        const ActorPtr& actor = m_tempLst[rank];
        // The list is sorted, so nobody after the first player at or beyond the inner distance can
        // qualify.
        if (!(actor->dist < m_minSqrDist)) {
            break;
        }
        if (actor->status != EStatus::Done) {
            _pendingLoadTask.push_back(actor);
        }
    }
}

void AOI_Handler::ActorInfo::Describe(ClassBuilder<ActorInfo>& type) {
    type.Field("id", &ActorInfo::id, Scripted)
        .Field("tran", &ActorInfo::tran, Scripted)
        .Field("dist", &ActorInfo::dist, Scripted)
        .Field("status", &ActorInfo::status, Scripted);
}

void AOI_Handler::DistanceInfo::Describe(ClassBuilder<DistanceInfo>& type) {
    type.Field("distance", &DistanceInfo::distance, Saved | Scripted)
        .Field("maxCount", &DistanceInfo::maxCount, Saved | Scripted);
}

void AOI_Handler::Describe(ClassBuilder<AOI_Handler>& type) {
    BRASK_ENUM(EStatus, None, Done);
    type.Constructor<>()
        .Field("gradeInfos", &AOI_Handler::gradeInfos, Saved | Scripted)
        .Field("minMaxDistGap", &AOI_Handler::minMaxDistGap, Saved | Scripted)
        .Field("updateInterval", &AOI_Handler::updateInterval, Saved | Scripted)
        .Method("Update", &AOI_Handler::Update, Scripted)
        .Method("OnGradeChanged", &AOI_Handler::OnGradeChanged, Scripted)
        .Method("OnPlayerEnter", &AOI_Handler::OnPlayerEnter, Scripted)
        .Method("OnPlayerLeave", &AOI_Handler::OnPlayerLeave, Scripted)
        .Method("Clean", &AOI_Handler::Clean, Scripted)
        .Method("DoDestroy", &AOI_Handler::DoDestroy, Scripted);
}

}  // namespace BraskClient
