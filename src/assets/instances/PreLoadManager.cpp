#include "assets/instances/PreLoadManager.h"

#include "assets/instances/DestroyCallBack.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "engine/scene/Instantiate.h"

using namespace BraskEngine;
using namespace engine;

Handle<GameObject> Prefabs::GetOne() {
    while (!m_GameObjects.empty()) {
        const Handle<GameObject> idle = m_GameObjects.back();
        m_GameObjects.pop_back();
        if (idle) {
            return idle;
        }
    }
    return m_Prefab ? MakeInstance() : nullptr;
}

Handle<GameObject> Prefabs::MakeInstance() const {
    const Handle<GameObject> instance = Instantiate(m_Prefab);
    if (!instance->GetComponent<DestroyCallBack>()) {
        Log::Error("not find DestroyCallBack in " + m_Name);
    }
    const Handle<DestroyCallBack> ending = instance->GetOrAddComponent<DestroyCallBack>();
    ending->Key = m_Name;
    ending->destroyDelegate = Bind(PreLoadManager::Instance(), &PreLoadManager::Recycle);
    return instance;
}

void Prefabs::Release() {
    for (const Handle<GameObject> idle : std::exchange(m_GameObjects, {})) {
        EngineExtends::DestroyImmediate(idle);
    }
    m_refSet->ReleaseRef();
    m_Prefab = nullptr;
}

namespace BraskEngine {

void PreLoadManager::CreateResInstance(const std::string& name, const CreateResInstCallBack& callBack,
                                       const Value& param) {
    GetPrefab(name, Bind(this, [this, callBack, param](const RecordPtr& record) {
                  if (const Handle<GameObject> instance = record->GetOne()) {
                      callBack(instance, param);
                  } else {
                      record->Release();
                      m_Prefabs.erase(record->Name());
                  }
              }));
}

void PreLoadManager::CreateResTemplate(const std::string& name, const CreateResTemplatetCallBack& callBack,
                                       const Value& param) {
    GetPrefab(name, [callBack, param](const RecordPtr& record) { callBack(record->Prefab(), param); });
}

void PreLoadManager::GetPrefab(const std::string& name, const Action<RecordPtr>& p) {
    if (const RecordPtr stored = m_Prefabs.GetOr(name)) {
        p(stored);
        return;
    }
    const RefSetPtr refSet = RefSet::New();
    const auto onLoaded = [this, name, refSet, p](const AssetLoaderPtr& loader) {
        if (const RecordPtr record = Store(name, loader->AssetAs<GameObject>(), refSet)) {
            p(record);
        }
    };
    AssetDepot::LoadAssetAsync(name, refSet, Bind(this, onLoaded));
}

PreLoadManager::RecordPtr PreLoadManager::Store(const std::string& name, Handle<GameObject> prefab,
                                                const RefSetPtr& refSet) {
    if (!prefab) {
        Debugger::LogError("load '{0}' failed", name);
        refSet->ReleaseRef();
        return nullptr;
    }
    if (const RecordPtr stored = m_Prefabs.GetOr(name)) {
        refSet->ReleaseRef();
        return stored;
    }
    return m_Prefabs[name] = std::make_shared<Prefabs>(name, prefab, refSet);
}

void PreLoadManager::Recycle(const std::string& name, Handle<GameObject> go) {
    if (const RecordPtr record = m_Prefabs.GetOr(name)) {
        record->PutOne(go);
    } else {
        Log::Error("Recycle not find " + name);
    }
}

void PreLoadManager::ClearData() {
    const std::vector<RecordPtr> records = m_Prefabs.Values();
    m_Prefabs.clear();
    for (const RecordPtr& record : records) {
        record->Release();
    }
}

}  // namespace BraskEngine
