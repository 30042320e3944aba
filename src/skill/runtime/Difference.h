#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

namespace engine {
class Camera;
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace BraskEngine {
class AsyncAssetloader;
class RefSet;
}  // namespace BraskEngine

namespace SkillsEditor::Difference {

/// Keeps the reference sets of assets that the skill framework loaded, by the name it loaded them under.
class RefSetManager {
    BRASK_CLASS(RefSetManager)

public:
    static RefSetManager& instance();
    static inline bool USE_LOG = false;

    /// A set already stored under the name is released first.
    void Add(const std::string& name, std::shared_ptr<BraskEngine::RefSet> refSet);
    void Del(const std::string& name);
    bool IsCache(const std::string& name) const { return _dic.contains(name); }
    std::vector<std::string> GetNames() const;
    void DelAll();

private:
    engine::OrderedMap<std::string, std::shared_ptr<BraskEngine::RefSet>> _dic;
};

/// Where the skill framework meets the game: its tunables decide how it caches and loads, and its hooks do every
/// game-specific step.
class Difference {
    BRASK_CLASS(Difference)

public:
    using LoadCallback = engine::Action<engine::Handle<engine::Object>>;

    static inline int SkillPlayerStartQueueFrameStartNumber = 10;
    static inline int GameObjectCacheNum = 1;
    static inline bool IsGameObjectCacheHitAdjustment = false;
    static inline std::string GameObjectCacheAttackPluginName;
    static inline int GameObjectCacheAttackTimeGroupId = 2;
    static inline int GameObjectCacheHitTimeGroupId = 99;
    static inline bool IsGameObjectGetChild = true;
    static inline bool IsSkillDataCache = true;

    /// Plays a state on the object's animator, loading its clip first when it is not there yet.
    static void AnimotorPluginSetTrigger(int index, const std::string& stateName,
                                         engine::Handle<engine::GameObject> obj, float speed, bool isMoving,
                                         bool playUpperAni);
    /// Loads the asset of the path after its "Resources" folder and calls back with it, or with null.
    static std::shared_ptr<BraskEngine::AsyncAssetloader> PlayingLoadAsset(const std::string& name,
                                                                           const LoadCallback& callFun,
                                                                           engine::Handle<engine::Object> obj);
    static std::shared_ptr<BraskEngine::AsyncAssetloader> _PlayingLoadAssetTest(const std::string& url,
                                                                                const std::string& backupUrl,
                                                                                const LoadCallback& callFun,
                                                                                engine::Handle<engine::Object> obj,
                                                                                const std::string& name);
    static void GameObjectValueCache(engine::Handle<engine::GameObject> obj);
    static engine::Handle<engine::Transform> GameObjectGetChild(engine::Handle<engine::GameObject> obj,
                                                                std::string_view name);
    static void CacheClear();
    static engine::Handle<engine::Camera> GetCameraMian();
    /// This game discards the framework's errors and warnings.
    static void LogError(std::string_view) {}
    static void LogWaring(std::string_view) {}
    static float GetFloorPosY(const engine::Vector3& position);
    /// Switches a registered effect control instead of deactivating the object.
    static void GameObjectSetActive(engine::Handle<engine::GameObject> obj, bool isShow);
    /// Makes the pooled objects, singletons and plug-in field tables that plays use, so that later plays make none.
    static void PreloadClass();
};

}  // namespace SkillsEditor::Difference
