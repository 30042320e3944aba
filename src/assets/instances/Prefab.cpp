#include "assets/instances/Prefab.h"

#include "assets/AssetNode.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "engine/scene/Instantiate.h"

using namespace BraskEngine;
using namespace engine;

void Prefab::Load(Handle<Transform> parent, bool isWorldPos, const Callback& cb) {
    LoadLazy(parent, isWorldPos, cb, {});
}

void Prefab::LoadLazy(Handle<Transform> parent, bool isWorldPos, const Callback& cb, const LazyCallback& lcb) {
    InitParams request = {parent, isWorldPos, cb, RefSet::New(), lcb};
    request.m_refSet->AddRefObject(shared_from_this());
    if (m_isLoaded) {
        CallBack(request);
    } else {
        m_pendingCB.push_back(std::move(request));
    }
}

void Prefab::OnFistReferenced() {
    AssetDepot::LoadAssetAsync(m_resName, m_LoaderRefSet, Bind(this, &Prefab::OnLoad));
}

void Prefab::OnLoad(const AssetLoaderPtr& loader) {
    m_prefab = loader->AssetAs<GameObject>();
    if (!m_prefab) {
        Log::Warning(Format("Load GameObject '{0}' failed", m_resName));
    }
    m_isLoaded = true;
    // A callback may release this record, and even start its next load.
    while (m_isLoaded && !m_pendingCB.empty()) {
        const InitParams request = std::move(m_pendingCB.front());
        m_pendingCB.pop_front();
        try {
            CallBack(request);
        } catch (const std::exception& error) {
            Debugger::LogException(error);
        }
    }
}

void Prefab::CallBack(const InitParams& request) {
    const Handle<GameObject> instance = MakeInstance(request);
    if (request.OnLazyCall.Target()) {
        request.OnLazyCall(m_resName, request.m_parent, request.m_isWorldPos, request.OnCallBack, instance);
    } else {
        request.OnCallBack(instance);
    }
}

Handle<GameObject> Prefab::MakeInstance(const InitParams& request) const {
    // A parent that has died meanwhile counts as none.
    const Handle<GameObject> instance =
        m_prefab ? Instantiate(m_prefab, request.m_parent.Get(), request.m_isWorldPos) : nullptr;
    if (instance) {
        instance->GetOrAddComponent<AssetNode>()->AddRef(request.m_refSet);
    } else {
        request.m_refSet->ReleaseRef();
    }
    return instance;
}

void Prefab::Release() {
    m_prefab = nullptr;
    m_pendingCB.clear();
    m_isLoaded = false;
    m_LoaderRefSet->ReleaseRef();
}
