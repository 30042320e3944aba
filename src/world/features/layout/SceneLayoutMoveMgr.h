#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class BaseEventData;
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace SceneLayout {

class SceneLayoutFloor;
class SceneLayoutMove;

/// The one manager of the room-layout editor: it picks the item under a press, moves the current item on each drag
/// step (of a screen point or of an on-screen handle) onto the floor or the item under it, asks the scripts once for
/// each pair of item kinds whether one may stand on the other, tells them of a new current item, floor or parent, keeps
/// the handle over the current item, and owns the pools of red and green blocks that items show. Main thread only.
class SceneLayoutMoveMgr : public engine::Behaviour {
    BRASK_CLASS(SceneLayoutMoveMgr, engine::Behaviour)

public:
    static constexpr int kMostHits = 10;
    static constexpr float kRayLength = 1000;

    /// The live manager, made on an object of its own when there is none.
    static engine::Handle<SceneLayoutMoveMgr> Instance();

    void SetMoveObjUIHandle(engine::Handle<engine::Image> image);
    void UpdateCurMoveByUITransform(engine::Handle<engine::RectTransform> rect);
    /// One drag step.
    void UpdateCurMoveByScreenPos(engine::Vector2 screenPos);
    engine::Handle<SceneLayoutFloor> GetFloorByUITransform(engine::Handle<engine::RectTransform> rect);
    /// The first floor of the current room that the ray meets from its back.
    engine::Handle<SceneLayoutFloor> GetFloorByScreenPos(engine::Vector2 screenPos);
    void SetCurMove(engine::Handle<SceneLayoutMove> item);
    void ClearCurSelected();
    void SetSelectMode(bool on) { m_selectMode = on; }
    void SetRedBlockObj(engine::Handle<engine::GameObject> obj) { SetBlockObj(obj, redBlockObjs); }
    void SetGreenBlockObj(engine::Handle<engine::GameObject> obj) { SetBlockObj(obj, greenBlockObjs); }
    void SetCurRoomUUID(uint64_t uuid) { m_curRoomUUID = uuid; }

    void SelectMove();
    void UpdateMoveUIPos();
    void SetCurFloor(engine::Handle<SceneLayoutFloor> floor);
    /// Lua's verdict, kept for the pair of kinds; without a script every item is accepted, and nothing is kept.
    bool CanPutParent(const SceneLayoutMove& child, engine::Handle<engine::Component> parent);
    void CurMoveParentChanged(engine::Handle<engine::Component> lastParent);
    void OnBeginDragDelegate(std::shared_ptr<engine::BaseEventData> data);
    void OnDragDelegate(std::shared_ptr<engine::BaseEventData> data);
    void OnEndDragDelegate(std::shared_ptr<engine::BaseEventData> data);

    /// The pool object under which recycled blocks wait; made when missing.
    engine::Handle<engine::Transform> BlockPool();

    int FLOOR_LAYER_MASK = 0;
    int MOVE_LAYER_MASK = 0;
    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_setCurMoveCallBack;
    engine::LuaFunction m_setCurFloorCallBack;
    engine::LuaFunction m_canPutParentCallBack;
    engine::LuaFunction m_parentChangedCallBack;
    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::Camera> m_UICamera;
    engine::Handle<SceneLayoutMove> m_curMove;
    engine::Handle<SceneLayoutFloor> m_curFloor;
    std::vector<engine::Handle<engine::Transform>> redBlockObjs;
    std::vector<engine::Handle<engine::Transform>> greenBlockObjs;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetBlockObj(engine::Handle<engine::GameObject> obj, std::vector<engine::Handle<engine::Transform>>& list);
    /// Fills the buffer with the hits of a ray through the screen point; their count.
    int Cast(engine::Vector2 screenPos, int layerMask);
    int CastFrom(const engine::Ray& ray, int layerMask);
    /// The index of the first hit on a floor of the current room, met from its back; -1 for none.
    int FirstFloorHit(int hits) const;
    engine::Handle<engine::RectTransform> HandlePanel() const;

    static inline engine::Handle<SceneLayoutMoveMgr> m_Instance;

    engine::Ray m_ray;
    std::vector<engine::RaycastHit> m_hitResults;
    uint64_t m_curRoomUUID = 0;
    bool m_selectMode = false;
    engine::Handle<engine::Image> m_MoveObjUIHandle;
    engine::Vector2 m_DragOrigin;
    engine::Vector2 m_DragPos;
    bool m_UiDrag = false;
    std::vector<engine::Handle<SceneLayoutMove>> tempMoveList;
    engine::OrderedMap<std::string, bool> canPutParentMap;
    engine::Handle<engine::Transform> m_blockObjParent;
};

}  // namespace SceneLayout
