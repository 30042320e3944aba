/*
 * Lets the player pick a piece of furniture in the scene and drag it across floors and onto other
 * items by a handle on a UI panel. Each frame a press may select an item by raycast, and then the
 * panel is moved onto the selected item; during a handle drag the direction reverses and the item
 * follows the panel. A drag step finds the floor under a screen point, looks for items standing
 * there, chooses the new parent and snaps the item. Casts share one hit buffer and one ray, so
 * results must be read or copied before the next cast. Lua callbacks hear of selection and parent
 * changes and decide what may stand on what.
 */
#include "world/features/layout/SceneLayoutMoveMgr.h"

#include <algorithm>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/PlayerCameraController.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/events/EventData.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "world/features/layout/SceneLayoutFloor.h"
#include "world/features/layout/SceneLayoutMove.h"

using namespace engine;

namespace SceneLayout {
namespace {

Vector2 ScreenPoint(Handle<Camera> camera, const Vector3& world) {
    return RectTransformUtility::WorldToScreenPoint(camera, world);
}

}  // namespace

// Creates the manager on first use. The new component is not stored here: Awake fills m_Instance,
// so the return value relies on AddComponent having run Awake.
Handle<SceneLayoutMoveMgr> SceneLayoutMoveMgr::Instance() {
    if (!m_Instance) {
        GameObject::Create("[SceneLayoutMoveMgr]")->AddComponent<SceneLayoutMoveMgr>();
    }
    return m_Instance;
}

void SceneLayoutMoveMgr::Awake() {
    m_Instance = this;
    FLOOR_LAYER_MASK = Layers::GetMask({"Floor"});
    MOVE_LAYER_MASK = Layers::GetMask({"Obstacle"});
    m_hitResults.resize(kMostHits);
}

// Fills in only the cameras that are still empty, so ones assigned beforehand are kept.
void SceneLayoutMoveMgr::Start() {
    if (!m_camera) {
        m_camera = Camera::Main();
    }
    if (!m_UICamera) {
        if (const Handle<GameObject> tagged = GameObject::FindWithTag("UICamera")) {
            m_UICamera = tagged->GetComponent<Camera>();
        }
    }
}

// Selection runs first, so the panel reaches a newly picked item in the same frame.
void SceneLayoutMoveMgr::Update() {
    SelectMove();
    UpdateMoveUIPos();
}

void SceneLayoutMoveMgr::OnDestroy() {
    // The list holds pointers so that the members themselves are disposed, not copies of them.
    for (LuaReference* reference :
         std::initializer_list<LuaReference*>{&m_LuaTable, &m_setCurMoveCallBack, &m_setCurFloorCallBack,
                                              &m_canPutParentCallBack, &m_parentChangedCallBack}) {
        reference->Dispose();
    }
    // Awake of a later manager overwrites m_Instance; an older one being destroyed must not clear
    // that newer entry.
    if (m_Instance == this) {
        m_Instance = {};
    }
}

// Returns how many entries at the front of m_hitResults are valid. Entries past that count are
// left over from earlier casts and must not be read.
int SceneLayoutMoveMgr::CastFrom(const Ray& ray, int layerMask) {
    // The length of the buffer caps the number of hits, so it is brought back to kMostHits before
    // each cast.
    m_hitResults.resize(kMostHits);
    return Physics::RaycastNonAlloc(ray, m_hitResults, kRayLength, layerMask);
}

// Casts from the main camera through a screen point and keeps the ray in m_ray, which
// FirstFloorHit needs afterwards. Without a camera it reports no hits and leaves the old ray in
// place.
int SceneLayoutMoveMgr::Cast(Vector2 screenPos, int layerMask) {
    if (!m_camera) {
        return 0;
    }
    m_ray = m_camera->ScreenPointToRay({screenPos.x, screenPos.y, 0});
    return CastFrom(m_ray, layerMask);
}

// Picks the movable item nearest the camera on the frame the button goes down. It expects
// tempMoveList to be empty on entry, which is why each user of the list clears it when done.
void SceneLayoutMoveMgr::SelectMove() {
    if (!m_selectMode || !Input::GetMouseButtonDown(0)) {
        return;
    }
    const Handle<BraskEngine::PlayerCameraController> player = BraskEngine::PlayerCameraController::Instance;
    const Handle<EventSystem> events = EventSystem::Current();
    // The press counts only while the camera zoom's own object is the one selected in the event
    // system, so a press that selects another UI element picks nothing behind it.
    if (!player || !player->m_CameraZoom || !events ||
        events->CurrentSelectedGameObject() != player->m_CameraZoom->GetGameObject()) {
        return;
    }
    const Vector3 pointer = Input::MousePosition();
    const int hits = Cast({pointer.x, pointer.y}, MOVE_LAYER_MASK);
    for (int index = 0; index < hits; ++index) {
        const RaycastHit& hit = m_hitResults[index];
        const Handle<SceneLayoutMove> item = hit.collider ? hit.collider->GetComponent<SceneLayoutMove>() : nullptr;
        if (item && item->m_canMove) {
            // m_distance is scratch space for sorting: here it is the distance from the camera,
            // while UpdateCurMoveByScreenPos stores a distance from behind the floor. It means
            // nothing after the sort.
            item->m_distance = hit.distance;
            tempMoveList.push_back(item);
        }
    }
    if (!tempMoveList.empty()) {
        std::ranges::stable_sort(tempMoveList, {}, [](Handle<SceneLayoutMove> item) { return item->m_distance; });
        SetCurMove(tempMoveList.front());
        tempMoveList.clear();
    }
}

// Null is ignored, so this cannot deselect; ClearCurSelected does that. Choosing the current item
// again does nothing and raises no callback.
void SceneLayoutMoveMgr::SetCurMove(Handle<SceneLayoutMove> item) {
    if (!item || item == m_curMove) {
        return;
    }
    // Called before m_curMove changes, so a script that reads the field during the callback still
    // sees the old item.
    if (m_setCurMoveCallBack && m_LuaTable) {
        m_setCurMoveCallBack.Call(m_LuaTable, m_curMove, item);
    }
    m_curMove = item;
    // An item without a floor leaves the previous floor current, because SetCurFloor ignores null.
    SetCurFloor(item->m_floor);
    if (const Handle<RectTransform> panel = HandlePanel()) {
        panel->GetGameObject()->SetActive(true);
    }
}

// Follows the same order as SetCurMove: the script receives the old and new floor before the field
// changes.
void SceneLayoutMoveMgr::SetCurFloor(Handle<SceneLayoutFloor> floor) {
    if (!floor || floor == m_curFloor) {
        return;
    }
    if (m_setCurFloorCallBack && m_LuaTable) {
        m_setCurFloorCallBack.Call(m_LuaTable, m_curFloor, floor);
    }
    m_curFloor = floor;
}

// Drops the selection without calling the scripts and without hiding the panel, which then stays
// where it is until another item is selected.
void SceneLayoutMoveMgr::ClearCurSelected() {
    m_curMove = {};
    m_curFloor = {};
}

// Gives the index of the first suitable floor in buffer order, or -1. Distances are not compared.
// It reads m_ray, so it must follow Cast directly, not a CastFrom with some other ray.
int SceneLayoutMoveMgr::FirstFloorHit(int hits) const {
    for (int index = 0; index < hits; ++index) {
        const RaycastHit& hit = m_hitResults[index];
        const Handle<SceneLayoutFloor> floor =
            hit.collider ? hit.collider->GetComponent<SceneLayoutFloor>() : Handle<SceneLayoutFloor>();
        // Only floors of the current room count, and only when seen from the front: forward points
        // away from the visible side. With forward (0, -1, 0), a ray heading (0, -0.6, 0.8) gives
        // 0.6 and passes; the same floor seen from below gives a negative value and is skipped,
        // and an edge-on view gives 0 and is skipped too.
        if (floor && floor->m_roomUUID == m_curRoomUUID &&
            Vector3::Dot(m_ray.direction, hit.collider->GetTransform()->Forward()) > 0) {
            return index;
        }
    }
    return -1;
}

// A query that leaves the selection alone but overwrites m_ray and m_hitResults.
Handle<SceneLayoutFloor> SceneLayoutMoveMgr::GetFloorByScreenPos(Vector2 screenPos) {
    const int found = FirstFloorHit(Cast(screenPos, FLOOR_LAYER_MASK));
    return found < 0 ? Handle<SceneLayoutFloor>() : m_hitResults[found].collider->GetComponent<SceneLayoutFloor>();
}

Handle<SceneLayoutFloor> SceneLayoutMoveMgr::GetFloorByUITransform(Handle<RectTransform> rect) {
    return rect ? GetFloorByScreenPos(ScreenPoint(m_UICamera, rect->Position())) : Handle<SceneLayoutFloor>();
}

void SceneLayoutMoveMgr::UpdateCurMoveByUITransform(Handle<RectTransform> rect) {
    if (rect) {
        UpdateCurMoveByScreenPos(ScreenPoint(m_UICamera, rect->Position()));
    }
}

// Does one drag step: finds the floor, picks the highest item there that accepts the current one,
// or else the floor itself, then snaps. When no floor is hit the item stays where it was.
void SceneLayoutMoveMgr::UpdateCurMoveByScreenPos(Vector2 screenPos) {
    // An item that was never placed has nowhere to go from.
    if (!m_curMove || !m_curMove->GetParent() || !m_curMove->m_floor) {
        return;
    }
    SceneLayoutMove& current = *m_curMove;
    const int found = FirstFloorHit(Cast(screenPos, FLOOR_LAYER_MASK));
    if (found < 0) {
        return;
    }
    // The floor and the point are copied out now, because the second cast below overwrites
    // m_hitResults.
    const Handle<SceneLayoutFloor> floor = m_hitResults[found].collider->GetComponent<SceneLayoutFloor>();
    const Vector3 point = m_hitResults[found].point;
    SetCurFloor(floor);
    tempMoveList.clear();

    // Carpets skip the search for items and so go straight onto the floor.
    if (!current.m_isCarpet) {
        const Vector3 forward = floor->GetTransform()->Forward();
        // Starts one forward step behind the floor and casts back out through the hit point, so it
        // meets whatever is stacked there from the bottom up.
        const int hits = CastFrom(Ray(point + forward, -forward), MOVE_LAYER_MASK);
        for (int index = 0; index < hits; ++index) {
            const RaycastHit& hit = m_hitResults[index];
            const Handle<SceneLayoutMove> item = hit.collider ? hit.collider->GetComponent<SceneLayoutMove>() : nullptr;
            // Leaves out items of other floors, carpets, the dragged item itself and whatever
            // stands on it, directly or further up; taking one of those last as parent would close
            // the stack into a loop.
            if (item && item->m_floor == floor && !item->m_isCarpet && item != m_curMove &&
                !item->IsChildOf(Handle<Component>(m_curMove))) {
                item->m_distance = hit.distance;
                tempMoveList.push_back(item);
            }
        }
    }
    if (!tempMoveList.empty()) {
        // Farthest first means topmost first. For a table on the floor the ray meets its base at
        // distance 1, and for a box on that table at height 0.8 it does so at 1.8, so the box is
        // tried before the table.
        std::ranges::stable_sort(tempMoveList, std::greater{},
                                 [](Handle<SceneLayoutMove> item) { return item->m_distance; });
        for (const Handle<SceneLayoutMove> candidate : tempMoveList) {
            if (!CanPutParent(current, candidate)) {
                continue;
            }
            const Handle<Component> previous = current.GetParent();
            current.UpdateParent(floor, candidate);
            // UpdateParent may leave the parent as it was, so the result is compared and scripts
            // hear only of real changes. They are told before SetPosByHit snaps the item.
            if (current.GetParent() != previous) {
                CurMoveParentChanged(previous);
            }
            tempMoveList.clear();
            current.SetPosByHit(point);
            return;
        }
        tempMoveList.clear();
    }
    const Handle<Component> previous = current.GetParent();
    // Reached when nothing is stacked here or every candidate was refused. The floor is taken
    // without asking CanPutParent.
    current.UpdateParent(floor, {});
    if (current.GetParent() != previous) {
        CurMoveParentChanged(previous);
    }
    current.SetPosByHit(point);
}

// Asks the script whether the child may stand on the parent and remembers the answer by type and
// subtype, not by item. The script must therefore decide from the types alone: its first answer is
// reused for every later pair with the same four numbers.
bool SceneLayoutMoveMgr::CanPutParent(const SceneLayoutMove& child, Handle<Component> parent) {
    const bool isFloor = parent && parent->As<SceneLayoutFloor>();
    int type = 0;
    int subType = 0;
    if (const auto* floor = parent ? parent->As<SceneLayoutFloor>() : nullptr) {
        type = floor->m_type;
        subType = floor->m_subType;
    } else if (const auto* item = parent ? parent->As<SceneLayoutMove>() : nullptr) {
        type = item->m_type;
        subType = item->m_subType;
    }
    // A child of type 2, subtype 1 on an item of type 3, subtype 0 gives "move2&1_move3&0", and on
    // such a floor "move2&1_floor3&0". The separators keep 1 and 12 apart from 11 and 2.
    const std::string key = Format(isFloor ? "move{0}&{1}_floor{2}&{3}" : "move{0}&{1}_move{2}&{3}", child.m_type,
                                   child.m_subType, type, subType);
    if (const bool* cached = canPutParentMap.TryGet(key)) {
        return *cached;
    }
    // Without a callback everything is allowed, but that answer is not cached, so a callback set
    // later is still asked.
    if (!m_canPutParentCallBack || !m_LuaTable) {
        return true;
    }
    // The callback takes a mutable handle, hence the const_cast on the child.
    const bool verdict =
        m_canPutParentCallBack.Call<bool>(m_LuaTable, Handle<SceneLayoutMove>(const_cast<SceneLayoutMove*>(&child)),
                                          parent, isFloor ? "SceneLayoutFloor" : "SceneLayoutMove");
    canPutParentMap.insert_or_assign(key, verdict);
    return verdict;
}

// Runs after the change, so the script gets the previous parent as an argument and can read the
// new one from the item. The class name tells it which kind the previous parent was.
void SceneLayoutMoveMgr::CurMoveParentChanged(Handle<Component> lastParent) {
    if (!m_parentChangedCallBack || !m_LuaTable) {
        return;
    }
    const bool isFloor = lastParent && lastParent->As<SceneLayoutFloor>();
    m_parentChangedCallBack.Call(m_LuaTable, m_curMove, lastParent, isFloor ? "SceneLayoutFloor" : "SceneLayoutMove");
}

// The panel is the parent of the handle image. Dragging moves this parent, so the handle and
// everything else on the panel travel together.
Handle<RectTransform> SceneLayoutMoveMgr::HandlePanel() const {
    if (!m_MoveObjUIHandle) {
        return {};
    }
    const Handle<Transform> parent = m_MoveObjUIHandle->GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : Handle<RectTransform>();
}

void SceneLayoutMoveMgr::SetMoveObjUIHandle(Handle<Image> image) {
    m_MoveObjUIHandle = image;
    if (!image) {
        return;
    }
    const Handle<EventTrigger> trigger = image->GetGameObject()->GetOrAddComponent<EventTrigger>();
    // Clears the trigger first so that setting the same image twice does not run each handler
    // twice. This also removes listeners that others added to that trigger.
    trigger->RemoveAllListeners();
    trigger->AddListener(EventTriggerType::BeginDrag, Bind(this, &SceneLayoutMoveMgr::OnBeginDragDelegate));
    trigger->AddListener(EventTriggerType::Drag, Bind(this, &SceneLayoutMoveMgr::OnDragDelegate));
    trigger->AddListener(EventTriggerType::EndDrag, Bind(this, &SceneLayoutMoveMgr::OnEndDragDelegate));
}

void SceneLayoutMoveMgr::OnBeginDragDelegate(std::shared_ptr<BaseEventData> data) {
    const auto* pointer = dynamic_cast<const PointerEventData*>(data.get());
    if (!m_MoveObjUIHandle || !pointer) {
        return;
    }
    m_UiDrag = true;
    const auto* rect = m_MoveObjUIHandle->GetGameObject()->GetComponent<RectTransform>().Get();
    if (rect) {
        // Remembers where inside the handle the pointer took hold, in the handle's local space.
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, pointer->position, pointer->PressEventCamera(),
                                                                 m_DragOrigin);
    }
}

void SceneLayoutMoveMgr::OnDragDelegate(std::shared_ptr<BaseEventData> data) {
    const auto* pointer = dynamic_cast<const PointerEventData*>(data.get());
    if (!m_MoveObjUIHandle || !m_UiDrag || !pointer) {
        return;
    }
    const auto* rect = m_MoveObjUIHandle->GetGameObject()->GetComponent<RectTransform>().Get();
    const Handle<RectTransform> panel = HandlePanel();
    if (!rect || !panel) {
        return;
    }
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, pointer->position, pointer->PressEventCamera(),
                                                                 m_DragPos)) {
        // The handle moves with the panel, so the difference is only what is left to catch up and
        // m_DragOrigin stays fixed. With an unscaled handle gripped at (5, 5) and the pointer now
        // at (12, 5), the panel moves by (7, 0), which puts the pointer back at (5, 5).
        panel->SetAnchoredPosition(panel->AnchoredPosition() + m_DragPos - m_DragOrigin);
    }
    if (m_curMove) {
        // The item is placed under the panel's position, not under the pointer, so the grip offset
        // does not shift it.
        UpdateCurMoveByScreenPos(ScreenPoint(pointer->PressEventCamera(), panel->Position()));
    }
}

// Clearing the flag lets UpdateMoveUIPos put the panel back on the item, which may have snapped
// away from where the panel was released.
void SceneLayoutMoveMgr::OnEndDragDelegate(std::shared_ptr<BaseEventData>) {
    m_UiDrag = false;
}

// Keeps the panel over the selected item. It stands still during a handle drag, since the item
// follows the panel then and the two would chase each other.
void SceneLayoutMoveMgr::UpdateMoveUIPos() {
    const Handle<RectTransform> panel = HandlePanel();
    if (m_UiDrag || !panel || !m_curMove || !m_camera) {
        return;
    }
    const Vector3 screen = m_camera->WorldToScreenPoint(m_curMove->GetTransform()->Position());
    // A depth of zero or less means the item is not in front of the camera; its projected point
    // would be misleading, so the panel is hidden until the item comes back into view.
    panel->GetGameObject()->SetActive(screen.z > 0);
    Vector2 local;
    if (screen.z > 0 &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {screen.x, screen.y}, m_UICamera, local)) {
        // The point is measured from the panel's own pivot, so it is the remaining offset. A panel
        // at (100, 50) with the item at local (20, -10) goes to (120, 40), and the next frame adds
        // zero if nothing moved, given an unscaled panel.
        panel->SetAnchoredPosition(panel->AnchoredPosition() + local);
    }
}

// Makes the object the sole entry of the given list and parks it out of sight at kHiddenDepth.
// Null leaves the list as it was.
void SceneLayoutMoveMgr::SetBlockObj(Handle<GameObject> obj, std::vector<Handle<Transform>>& list) {
    if (!obj) {
        return;
    }
    obj->GetTransform()->SetParent(BlockPool());
    obj->GetTransform()->SetPosition({0, SceneLayoutMove::kHiddenDepth, 0});
    list = {obj->GetTransform()};
}

// Creates the common parent of the blocks when first needed and keeps it beneath the manager.
Handle<Transform> SceneLayoutMoveMgr::BlockPool() {
    if (!m_blockObjParent) {
        const Handle<GameObject> pool = GameObject::Create("BlockObjParent");
        pool->GetTransform()->SetParent(GetTransform(), false);
        m_blockObjParent = pool->GetTransform();
    }
    return m_blockObjParent;
}

// Binds members to the names by which they are looked up, so renaming a string breaks whoever uses
// that name. m_Instance is static and is therefore passed by its address, not as a member pointer.
void SceneLayoutMoveMgr::Describe(ClassBuilder<SceneLayoutMoveMgr>& type) {
    using Self = SceneLayoutMoveMgr;
    type.Field("FLOOR_LAYER_MASK", &Self::FLOOR_LAYER_MASK, ByName)
        .Field("MOVE_LAYER_MASK", &Self::MOVE_LAYER_MASK, ByName)
        .Field("m_LuaTable", &Self::m_LuaTable, Scripted)
        .Field("m_setCurMoveCallBack", &Self::m_setCurMoveCallBack, Scripted)
        .Field("m_setCurFloorCallBack", &Self::m_setCurFloorCallBack, Scripted)
        .Field("m_canPutParentCallBack", &Self::m_canPutParentCallBack, Scripted)
        .Field("m_parentChangedCallBack", &Self::m_parentChangedCallBack, Scripted)
        .Field("m_camera", &Self::m_camera, Saved)
        .Field("m_UICamera", &Self::m_UICamera, Saved)
        .Field("m_ray", &Self::m_ray, ByName)
        .Field("m_hitResults", &Self::m_hitResults, ByName)
        .Field("m_curMove", &Self::m_curMove, Scripted)
        .Field("m_curFloor", &Self::m_curFloor, Scripted)
        .Field("m_curRoomUUID", &Self::m_curRoomUUID, ByName)
        .Field("m_selectMode", &Self::m_selectMode, ByName)
        .Field("m_MoveObjUIHandle", &Self::m_MoveObjUIHandle, ByName)
        .Field("m_DragOrigin", &Self::m_DragOrigin, ByName)
        .Field("m_DragPos", &Self::m_DragPos, ByName)
        .Field("m_UiDrag", &Self::m_UiDrag, ByName)
        .Field("tempMoveList", &Self::tempMoveList, ByName)
        .Field("canPutParentMap", &Self::canPutParentMap, ByName)
        .Field("redBlockObjs", &Self::redBlockObjs, ByName)
        .Field("greenBlockObjs", &Self::greenBlockObjs, ByName)
        .Field("m_blockObjParent", &Self::m_blockObjParent, ByName)
        .Field("m_Instance", &m_Instance, ByName)
        .Property("Instance", &Self::Instance, Scripted)
        .Method("SetMoveObjUIHandle", &Self::SetMoveObjUIHandle, Scripted)
        .Method("UpdateCurMoveByUITransform", &Self::UpdateCurMoveByUITransform, Scripted)
        .Method("UpdateCurMoveByScreenPos", &Self::UpdateCurMoveByScreenPos, Scripted)
        .Method("GetFloorByUITransform", &Self::GetFloorByUITransform, Scripted)
        .Method("GetFloorByScreenPos", &Self::GetFloorByScreenPos, Scripted)
        .Method("SetCurMove", &Self::SetCurMove, Scripted)
        .Method("ClearCurSelected", &Self::ClearCurSelected, Scripted)
        .Method("SetSelectMode", &Self::SetSelectMode, Scripted)
        .Method("SetRedBlockObj", &Self::SetRedBlockObj, Scripted)
        .Method("SetGreenBlockObj", &Self::SetGreenBlockObj, Scripted)
        .Method("SetCurRoomUUID", &Self::SetCurRoomUUID, Scripted)
        .Method("SelectMove", &Self::SelectMove, ByName)
        .Method("UpdateMoveUIPos", &Self::UpdateMoveUIPos, ByName)
        .Method("SetCurFloor", &Self::SetCurFloor, ByName)
        .Method("CurMoveParentChanged", &Self::CurMoveParentChanged, ByName);
}

}  // namespace SceneLayout
