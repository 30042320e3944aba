#pragma once

#include <string>

#include "character/animator/CareerAssets.h"
#include "core/lifetime/ComponentSingleton.h"

class AnimatorTransitionStore;

namespace engine {
class AnimatorOverrideController;
}

/// The override controller and the transition store of each body and career, loaded when the scripts ask.
class AnimatorRuntimeAssets : public ComponentSingleton<AnimatorRuntimeAssets> {
    BRASK_CLASS(AnimatorRuntimeAssets, engine::Behaviour)

public:
    /// The store's name is derived from the controller's.
    void Load(int body, int career, const std::string& controllerName);
    engine::Handle<engine::AnimatorOverrideController> GetOverrideController(int body, int career) const;
    engine::Handle<AnimatorTransitionStore> GetTransitionAsset(int body, int career) const;

    bool IsLoadDone() const { return _loadedDone; }
    /// Called once when all loads have ended, and again only after `Reset`.
    void SetLoadedCallBack(const engine::Action<>& callback);
    void ResetLoadCount();
    void Reset();

protected:
    void Update() override;

private:
    void LoadInto(CareerAssets& cache, int body, int career, const std::string& name);

    CareerAssets _overrideControllers;
    CareerAssets _transitionAsses;
    int _loadCount = 0;
    int _loadedCount = 0;
    bool _loadedDone = false;
    BraskEngine::RefSetPtr _refSet = BraskEngine::RefSet::New();
    engine::Action<> _onLoadedDone;
};
