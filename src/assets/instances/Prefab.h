#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDepot.h"
#include "assets/ReferencedObject.h"
#include "assets/instances/GameObjectInstanceLoader.h"

/// One template of the `GameObjectInstanceLoader`. Each request holds it, and hands that reference on to its instance.
class Prefab : public BraskEngine::ReferencedObject, public std::enable_shared_from_this<Prefab> {
public:
    using Callback = GameObjectInstanceLoader::Callback;
    using LazyCallback = GameObjectInstanceLoader::LazyCallback;

    explicit Prefab(std::string resName) : m_resName(std::move(resName)) {}

    const std::string& ResName() const { return m_resName; }

    void Load(engine::Handle<engine::Transform> parent, bool isWorldPos, const Callback& cb);
    void LoadLazy(engine::Handle<engine::Transform> parent, bool isWorldPos, const Callback& cb,
                  const LazyCallback& lcb);
    /// Lets go of the template, and drops the waiting requests without calling them.
    void Release();

protected:
    void OnFistReferenced() override;
    void OnLastDereferenced() override { Release(); }

private:
    struct InitParams {
        engine::Handle<engine::Transform> m_parent;
        bool m_isWorldPos;
        Callback OnCallBack;
        BraskEngine::RefSetPtr m_refSet;
        LazyCallback OnLazyCall;
    };

    void OnLoad(const BraskEngine::AssetLoaderPtr& loader);
    void CallBack(const InitParams& request);
    engine::Handle<engine::GameObject> MakeInstance(const InitParams& request) const;

    std::string m_resName;
    engine::Handle<engine::GameObject> m_prefab;
    BraskEngine::RefSetPtr m_LoaderRefSet = BraskEngine::RefSet::New();
    std::deque<InitParams> m_pendingCB;
    bool m_isLoaded = false;  ///< The load has ended, well or not.
};

/// Names a UI template and the templates that it is made of.
struct PrefabID {
    explicit PrefabID(int uiTemplateGUID) : m_uiTemplateGUID(uiTemplateGUID) {}

    int m_uiTemplateGUID;
    std::vector<std::string> m_prefabGUIDS;
};
