#include "lua/LuaRefUpdater.h"

#include <algorithm>

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kSweepPeriod = 5;

}  // namespace

void LuaRefUpdater::AddToObj(const LuaReference& disposableObj, Handle<Object> obj) {
    if (SInstance && disposableObj) {
        SInstance->_AddToObj(disposableObj, obj);
    }
}

void LuaRefUpdater::Remove(Handle<Object> obj, const LuaReference& disposableObj) {
    if (SInstance && disposableObj) {
        SInstance->_Remove(obj, disposableObj);
    }
}

void LuaRefUpdater::OnObjDestroy(Handle<Object> obj) {
    if (SInstance) {
        SInstance->_OnObjDestroy(obj);
    }
}

void LuaRefUpdater::Awake() {
    SInstance = this;
    InvokeRepeating("Sweep", kSweepPeriod, kSweepPeriod);
}

void LuaRefUpdater::_AddToObj(LuaReference disposableObj, Handle<Object> obj) {
    if (!obj) {
        disposableObj.Dispose();
        return;
    }
    References& ties = TiesOf(obj);
    // Those of a replaced state would otherwise pile up on an object that outlives it.
    std::erase_if(ties, [](const LuaReference& tied) { return !tied; });
    const auto tied = std::find(ties.begin(), ties.end(), disposableObj);
    if (tied == ties.end()) {
        ties.push_back(std::move(disposableObj));
    } else if (!tied->IsSameHolder(disposableObj)) {
        // The object needs one holder only. The newer is kept, as the older may have let go already.
        std::exchange(*tied, std::move(disposableObj)).Dispose();
    }
}

void LuaRefUpdater::_Remove(Handle<Object> obj, const LuaReference& disposableObj) {
    References* ties = m_objs.TryGet(obj);
    if (!ties) {
        return;
    }
    if (const auto tied = std::find(ties->begin(), ties->end(), disposableObj); tied != ties->end()) {
        tied->Dispose();
        ties->erase(tied);
    }
}

void LuaRefUpdater::_OnObjDestroy(Handle<Object> obj) {
    References* ties = m_objs.TryGet(obj);
    if (!ties) {
        return;
    }
    for (LuaReference& tied : *ties) {
        tied.Dispose();
    }
    ties->clear();
    Cache.push_back(std::move(*ties));
    m_objs.erase(obj);
}

LuaRefUpdater::References& LuaRefUpdater::TiesOf(Handle<Object> obj) {
    const auto [entry, isNew] = m_objs.try_emplace(obj);
    if (isNew && !Cache.empty()) {
        entry->second = std::move(Cache.back());
        Cache.pop_back();
    }
    return entry->second;
}

void LuaRefUpdater::Sweep() {
    m_tempList.clear();
    for (const auto& [obj, ties] : m_objs) {
        if (!obj) {
            m_tempList.push_back(obj);
        }
    }
    for (const Handle<Object> dead : m_tempList) {
        _OnObjDestroy(dead);
    }
}

void LuaRefUpdater::Describe(ClassBuilder<LuaRefUpdater>& type) {
    type.Method("Sweep", &LuaRefUpdater::Sweep, ByName);
}

}  // namespace BraskClient
