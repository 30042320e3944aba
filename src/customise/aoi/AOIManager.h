#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "customise/aoi/AOI_KneadFaceBaker.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// Owns the area-of-interest handlers for the whole process: the scripts tell it who the own player is and which
/// other players enter and leave view, and each frame it ticks its handlers with the own player's position. It comes
/// from the object template "AOIManager" on first use of `instance`, and is kept across scene loads.
class AOIManager : public engine::Behaviour {
    BRASK_CLASS(AOIManager, engine::Behaviour)

public:
    /// The registered manager; made from its template when there is none. Null when the template is missing.
    static engine::Handle<AOIManager> instance();

    /// Registers this manager, unless one is registered already: then this one's object is destroyed.
    void DoAwake();
    /// Gives the handlers the distances of the grade in force.
    void Reset();
    void SetPlayer(int64_t id, engine::Handle<engine::Transform> tran);
    void OnPlayerEnter(int64_t id, engine::Handle<engine::Transform> tran);
    void OnPlayerLeave(int64_t id, engine::Handle<engine::Transform> tran);
    void OnEnterLevel();
    /// On leaving a level.
    void OnLevelLevel();
    void OnGradeChanged(int level);

    engine::Handle<engine::Transform> m_playerTran;
    int64_t m_playerId = 0;
    std::shared_ptr<KneadFace::AOI_KneadFaceBaker> kneadFaceBaker = std::make_shared<KneadFace::AOI_KneadFaceBaker>();
    std::vector<std::shared_ptr<AOI_Handler>> handlers;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<AOIManager> _instance;
};

}  // namespace BraskClient
