#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "core/lifetime/Singleton.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/Value.h"
#include "engine/scene/GameObject.h"

/// A template with its idle instances.
class Prefabs {
public:
    Prefabs(std::string name, engine::Handle<engine::GameObject> prefab, BraskEngine::RefSetPtr refSet)
        : m_Name(std::move(name)), m_Prefab(prefab), m_refSet(std::move(refSet)) {}

    const std::string& Name() const { return m_Name; }
    engine::Handle<engine::GameObject> Prefab() const { return m_Prefab; }

    /// An idle instance, still inactive, or else a new one. Null without a template.
    engine::Handle<engine::GameObject> GetOne();
    void PutOne(engine::Handle<engine::GameObject> go) { m_GameObjects.push_back(go); }
    /// Destroys the idle instances, and lets go of the template.
    void Release();

private:
    engine::Handle<engine::GameObject> MakeInstance() const;

    std::string m_Name;
    engine::Handle<engine::GameObject> m_Prefab;
    BraskEngine::RefSetPtr m_refSet;
    std::vector<engine::Handle<engine::GameObject>> m_GameObjects;
};

namespace BraskEngine {

/// A pool of instances by resource name, which their `DestroyCallBack` brings back. It keeps all until `ClearData`.
/// A request that cannot be served is logged, and never called back.
class PreLoadManager : public Singleton<PreLoadManager> {
public:
    using CreateResInstCallBack = engine::Action<engine::Handle<engine::GameObject>, const engine::Value&>;
    using CreateResTemplatetCallBack = CreateResInstCallBack;

    void CreateResInstance(const std::string& name, const CreateResInstCallBack& callBack, const engine::Value& param);
    void CreateResTemplate(const std::string& name, const CreateResTemplatetCallBack& callBack,
                           const engine::Value& param);
    void Recycle(const std::string& name, engine::Handle<engine::GameObject> go);
    void ClearData();

private:
    using RecordPtr = std::shared_ptr<Prefabs>;

    void GetPrefab(const std::string& name, const engine::Action<RecordPtr>& p);
    /// Null when there is no template.
    RecordPtr Store(const std::string& name, engine::Handle<engine::GameObject> prefab, const RefSetPtr& refSet);

    engine::OrderedMap<std::string, RecordPtr> m_Prefabs;
};

}  // namespace BraskEngine
