#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/ResourcesManager.h"
#include "engine/object/Event.h"

class GPUSkinningAllBoneAnimation;

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// Loads baked animations by name, once each, and sets their textures on materials. What it loads is never released.
/// Each switch of scene replaces it. A load in progress keeps it alive, so it must have a shared owner.
class TAInstancedAnimationManager : public std::enable_shared_from_this<TAInstancedAnimationManager> {
    BRASK_CLASS(TAInstancedAnimationManager)

public:
    using Materials = std::vector<engine::Handle<engine::Material>>;
    using Info = engine::Handle<GPUSkinningAllBoneAnimation>;

    /// The one that belongs to the `ResourcesManager`.
    static inline std::shared_ptr<TAInstancedAnimationManager> Current;
    static void Renew();

    /// A load that fails never calls back.
    void StartSetAnimationInfoRequest(const std::string& animInfoFileName, const engine::Action<Info>& callback);

    // The callbacks are told whether the materials got the texture. `force` has no effect.
    /// From a resource that holds the raw half floats.
    void SetAnimationTex(const std::string& animTexPath, const Materials& materials, int width, int height,
                         const engine::Action<bool>& callback, bool force);
    void SetAnimationTexWithExr(engine::Handle<engine::Texture> tex, const Materials& materials, int width, int height,
                                const engine::Action<bool>& callback, bool force);
    void SetAnimationTexInternal(const std::string& animTexPath, const Materials& materials, int width, int height,
                                 const engine::Action<bool>& callback);

    void ClearInstanceData();

    using DataArray = BraskEngine::ResourcesManager::DataArray;
    using ResourceCallback = engine::Action<engine::Handle<engine::Object>, const DataArray&>;
    /// Gives the callback the asset, or null, and `data` as it was passed.
    void RequestResouces(const std::string& resourceName, const BraskEngine::RefSetPtr& refSet,
                         const ResourceCallback& callback, DataArray data = {}) const;

    bool DEBUG_LOAD_RES = false;  ///< Loads at once, from the built-in resources.

private:
    /// Those who wait for one load of baked data.
    struct LoadRequest {
        std::string path;
        engine::Event<Info> callback;
        std::shared_ptr<TAInstancedAnimationManager> insAnimManager;  ///< Until the load ends.
    };

    bool HasTexture(const std::string& animTexPath) const;
    void CacheTexture(const std::string& animTexPath, engine::Handle<engine::Object> bytes, int width, int height);

    std::vector<std::string> m_LoadingAnimTexList;  ///< Nothing adds to it: textures that load are not tracked.
    std::unordered_map<std::string, engine::Handle<engine::Texture>> m_AnimTexAlreadySetDic;
    std::unordered_map<std::string, std::shared_ptr<LoadRequest>> m_LoadingAllBoneAnimationFileDic;
    std::unordered_map<std::string, Info> m_LoadedAllBoneAnimationFileDic;
};
