#pragma once

#include <deque>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace BraskClient {
class LuaBehaviour;
}

/// A pool of pop-up items, shown in rows below one another, that expire one by one, `LifeTime` seconds after the last
/// pop or expiry. When every item is shown, a pop fades the oldest out instead and shows nothing.
class TweenPopQueue : public engine::Behaviour {
    BRASK_CLASS(TweenPopQueue, engine::Behaviour)

public:
    /// Makes `Count` hidden items. Those of an earlier call are left as they are.
    void Init();
    /// The Lua object of the item shown, or nil.
    engine::LuaTable Pop();

    engine::Handle<engine::GameObject> Prefab;
    int Count = 0;
    float Height = 0;
    float Spacing = 0;
    float LifeTime = 2;

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    void Recycle();
    void PlaceAt(engine::RectTransform& item, int row) const;

    std::deque<engine::Handle<engine::RectTransform>> _activeQueue;
    std::deque<engine::Handle<engine::RectTransform>> _hideQueue;
    float _lifeTimer = 0;
    engine::OrderedMap<engine::Handle<engine::RectTransform>, engine::Handle<engine::CanvasGroup>> _canvasGroups;
    engine::OrderedMap<engine::Handle<engine::RectTransform>, engine::Handle<BraskClient::LuaBehaviour>> _luaBehaviours;
};
