#pragma once

#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaReference.h"

namespace BraskClient {

/// Ties Lua references to the life of an engine object: they are disposed when the object reports its destruction, or
/// at the first sweep after it has died. Without a live updater the static functions do nothing.
class LuaRefUpdater : public engine::Behaviour {
    BRASK_CLASS(LuaRefUpdater, engine::Behaviour)

public:
    static inline engine::Handle<LuaRefUpdater> SInstance;

    /// Disposes the reference at once when the object is already dead.
    static void AddToObj(const engine::LuaReference& disposableObj, engine::Handle<engine::Object> obj);
    /// Unties the reference and disposes it.
    static void Remove(engine::Handle<engine::Object> obj, const engine::LuaReference& disposableObj);
    static void OnObjDestroy(engine::Handle<engine::Object> obj);

protected:
    void Awake() override;

private:
    /// An object has only a few, so a list is the fastest set.
    using References = std::vector<engine::LuaReference>;

    void _AddToObj(engine::LuaReference disposableObj, engine::Handle<engine::Object> obj);
    void _Remove(engine::Handle<engine::Object> obj, const engine::LuaReference& disposableObj);
    void _OnObjDestroy(engine::Handle<engine::Object> obj);
    References& TiesOf(engine::Handle<engine::Object> obj);
    void Sweep();

    /// Emptied lists, kept for their memory.
    static inline std::vector<References> Cache;

    engine::OrderedMap<engine::Handle<engine::Object>, References> m_objs;
    std::vector<engine::Handle<engine::Object>> m_tempList;
};

}  // namespace BraskClient
