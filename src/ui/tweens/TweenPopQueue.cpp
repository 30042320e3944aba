/*
 * Moves a fixed set of items between two queues: Pop takes one from the front of the hidden queue
 * to the back of the shown one, and Recycle takes the oldest shown item back. Recycle is reached
 * from Update when the shared timer runs out, or from the end of the fade that Pop starts when no
 * hidden item is left. An item's row is its index in the shown queue, so the remaining items move
 * up after each removal. The maps find an item's canvas group and Lua behaviour without another
 * component lookup.
 */
#include "ui/tweens/TweenPopQueue.h"

#include "core/EngineExtends.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "lua/LuaBehaviour.h"

using namespace engine;
using BraskClient::LuaBehaviour;

namespace {

constexpr float kShowSeconds = 0.2f;
constexpr float kExpireSeconds = 0.1f;

}  // namespace

void TweenPopQueue::Init() {
    _activeQueue.clear();
    _hideQueue.clear();
    if (!Prefab) {
        return;
    }
    for (int index = 0; index < Count; ++index) {
        const Handle<GameObject> item = Instantiate(Prefab, GetTransform());
        item->SetActive(false);
        item->GetTransform()->SetLocalPosition(Vector3::Zero());
        item->GetTransform()->SetLocalScale(Vector3::One());
        const Handle<RectTransform> rect = item->GetComponent<RectTransform>();
        // An item without a RectTransform stays inactive and never enters the pool, which then
        // holds fewer than Count items.
        if (!rect) {
            continue;
        }
        _hideQueue.push_back(rect);
        _canvasGroups.insert_or_assign(rect, EngineExtends::AddUniqueCompoment<CanvasGroup>(*item));
        if (const Handle<LuaBehaviour> behaviour = item->GetComponent<LuaBehaviour>()) {
            _luaBehaviours.insert_or_assign(rect, behaviour);
        }
    }
}

LuaTable TweenPopQueue::Pop() {
    if (_hideQueue.empty()) {
        if (!_activeQueue.empty()) {
            const Handle<CanvasGroup> group = _canvasGroups.GetOr(_activeQueue.front());
            if (group) {
                // The item is freed only when the fade ends, so this pop shows nothing and the
                // caller has to pop again later.
                Tweens::Fade(*group, 0, kExpireSeconds)->OnComplete(Bind(this, &TweenPopQueue::Recycle));
            }
        }
        return {};
    }
    const Handle<RectTransform> item = _hideQueue.front();
    _hideQueue.pop_front();
    if (!item) {
        return {};
    }
    item->GetGameObject()->SetActive(true);
    // The row is the number of items shown before this one is added.
    PlaceAt(*item, static_cast<int>(_activeQueue.size()));
    if (const Handle<CanvasGroup> group = _canvasGroups.GetOr(item)) {
        // A recycled item may still have full alpha from its last showing, so the fade has to be
        // given its start.
        group->SetAlpha(0);
        Tweens::Fade(*group, 1, kShowSeconds);
    }
    _activeQueue.push_back(item);
    // One timer serves all items, so each pop postpones the next expiry. With a LifeTime of 2,
    // items popped at 0 and 1 seconds go at about 3 and 5 seconds.
    _lifeTimer = 0;
    const Handle<LuaBehaviour> behaviour = _luaBehaviours.GetOr(item);
    // An item without a Lua behaviour is shown all the same, but the caller gets the same empty
    // table as for a pop that shows nothing.
    return behaviour ? behaviour->LuaObject() : LuaTable();
}

void TweenPopQueue::Update() {
    if (_activeQueue.empty()) {
        return;
    }
    _lifeTimer += Time::DeltaTime();
    if (_lifeTimer >= LifeTime) {
        Recycle();
        _lifeTimer = 0;
    }
}

void TweenPopQueue::Recycle() {
    // Two fades of one item end one after the other, and the second may find nothing shown.
    if (_activeQueue.empty()) {
        return;
    }
    const Handle<RectTransform> oldest = _activeQueue.front();
    _activeQueue.pop_front();
    // An empty handle is dropped from the shown queue and not returned to the pool.
    if (oldest) {
        oldest->GetGameObject()->SetActive(false);
        _hideQueue.push_back(oldest);
    }
    int row = 0;
    for (const Handle<RectTransform> item : _activeQueue) {
        if (item) {
            PlaceAt(*item, row);
        }
        // Empty entries count as rows too, which keeps each row equal to the queue index that Pop
        // relies on for the next item.
        ++row;
    }
}

void TweenPopQueue::PlaceAt(RectTransform& item, int row) const {
    // Rows go downwards from zero: with Height 30 and Spacing 5, row 2 lies at y = -70.
    item.SetAnchoredPosition({0, -(Height + Spacing) * static_cast<float>(row)});
}

void TweenPopQueue::Describe(ClassBuilder<TweenPopQueue>& type) {
    using Self = TweenPopQueue;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("Prefab", &Self::Prefab, kOpen)
        .Field("Count", &Self::Count, kOpen)
        .Field("Height", &Self::Height, kOpen)
        .Field("Spacing", &Self::Spacing, kOpen)
        .Field("LifeTime", &Self::LifeTime, kOpen)
        .Method("Init", &Self::Init, Scripted)
        .Method("Pop", &Self::Pop, Scripted);
}
