#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class EventSystem;
}

/// Looks through the aim point, the screen's centre moved by `offsetX` and `offsetY` pixels, once a frame, and tells
/// the scripts' "InputLuaManager"."onTargetUpdate" which characters lie under it: their ids joined by ",", or no
/// argument for none. A frame in which UI other than the zoom surface covers the aim point reports nothing. Main
/// thread only.
class TargetSelecter : public engine::Behaviour {
    BRASK_CLASS(TargetSelecter, engine::Behaviour)

public:
    /// The layers of `layerMask`, built by the last instance to start.
    static inline int LayerMaskCount = 0;

    std::string IgnoreObjectName = "Img_ZoomScene";
    std::vector<std::string> layerMask = {"Monster", "Player", "NPC"};
    float offsetX = 0;
    float offsetY = 0;

protected:
    void Start() override;
    void Update() override;

private:
    /// Whether UI that blocks the aim lies under the aim point.
    bool CheckGuiRaycastObjects();
    void RaycastCheck();
    void Report();

    engine::Handle<engine::EventSystem> mES;
    std::shared_ptr<engine::PointerEventData> eventData;
    std::vector<engine::RaycastResult> list;
    engine::LuaFunction m_luaFunc;
    engine::LuaTable m_inputLuaManager;
    engine::Vector3 _tempVec;
    std::vector<uint64_t> _idList;
};
