/*
 * Carries out the game-side steps of the skill framework: it cross-fades animator states, loads
 * assets, finds child nodes, cameras and floor heights, and shows or hides objects. A load runs
 * from PlayingLoadAsset into _PlayingLoadAssetTest, which gives each attempt its own RefSet; a
 * successful attempt hands that set to the shared RefSetManager under the asset's name, and a
 * failed one releases it. The stored sets stay until Del, DelAll, CacheClear or a newer load of
 * the same name releases them. Camera lookup and object switching take different paths depending
 * on whether the application is playing.
 */
#include "skill/runtime/Difference.h"

#include "assets/AssetDepot.h"
#include "assets/RefSet.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "camera/controller/PlayerCameraController.h"
#include "character/PerfTuner.h"
#include "character/animator/AnimatorHash.h"
#include "core/Debugger.h"
#include "core/GameObjectNodeCache.h"
#include "engine/animation/Animator.h"
#include "engine/device/Application.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/look/DeathPlugins.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TRGameObectValueCache.h"

using namespace engine;
using namespace BraskEngine;
using GameFramework::Battle::Core::EffectControl;
using GameFramework::Battle::Core::EffectManager;

namespace SkillsEditor::Difference {

namespace {

// Layer index on which the "_upper" states are played; animators that use them must keep that
// layer at this index.
constexpr int kUpperBodyLayer = 2;

}  // namespace

RefSetManager& RefSetManager::instance() {
    // The manager is allocated once and never deleted, so no destructor runs at exit and
    // references to it stay valid during shutdown.
    static auto& manager = *new RefSetManager();
    return manager;
}

// Adds no reference of its own: the manager keeps the set it is given and later calls ReleaseRef
// on it. One name holds one set, so if two loads of "a" both succeed, the second call releases the
// first set and stores the second.
void RefSetManager::Add(const std::string& name, std::shared_ptr<RefSet> refSet) {
    if (std::shared_ptr<RefSet>* held = _dic.TryGet(name)) {
        if (USE_LOG) {
            Debugger::Log("RefSetManager ReleaseRef 1 " + name);
            Debugger::Log("RefSetManager AddRef 1 " + name);
        }
        (*held)->ReleaseRef();
        *held = std::move(refSet);
        return;
    }
    if (USE_LOG) {
        Debugger::Log("RefSetManager AddRef " + name);
    }
    _dic.emplace(name, std::move(refSet));
}

// An unknown name is ignored, so deleting twice releases once.
void RefSetManager::Del(const std::string& name) {
    const auto found = _dic.find(name);
    if (found == _dic.end()) {
        return;
    }
    if (USE_LOG) {
        Debugger::Log("RefSetManager ReleaseRef " + name);
    }
    // The pointer is copied first because erasing destroys the map entry. The release comes last,
    // when the name is already gone from the map.
    const std::shared_ptr<RefSet> refSet = found->second;
    _dic.erase(found);
    refSet->ReleaseRef();
}

std::vector<std::string> RefSetManager::GetNames() const {
    return _dic.Keys();
}

// Goes through Del so that each set is released as well as dropped.
void RefSetManager::DelAll() {
    for (const std::string& name : _dic.Keys()) {
        Del(name);
    }
}

namespace {

void CrossFadeAnyLayer(const Handle<Animator>& animator, const std::string& stateName, float speed) {
    PerfTuner::CrossFade(animator, AnimatorHash::GetHash(stateName), speed, Animator::kAnyLayer, Mathf::kNaN);
}

}  // namespace

// With the clip ready, the two flags choose the layers. For "attack", playUpperAni off plays
// "attack" alone; on while standing plays "attack" and also "attack_upper" on the upper-body
// layer; on while moving plays only "attack_upper", leaving the movement state running. The first
// parameter is not used.
void Difference::AnimotorPluginSetTrigger(int, const std::string& stateName, Handle<GameObject> obj, float speed,
                                          bool isMoving, bool playUpperAni) {
    const Handle<Animator> animator = obj ? obj->GetComponent<Animator>() : Handle<Animator>();
    if (!animator) {
        return;
    }
    // The callback may run after this call has returned, so it captures the handle, name and speed
    // by value.
    if (!PerfTuner::CheckAnimationClip(animator, stateName)) {
        // The upper body waits for the next trigger: only the state itself follows its clip.
        PerfTuner::PreloadAnimationClipWithCallback(
            animator, stateName, {}, [animator, stateName, speed] { CrossFadeAnyLayer(animator, stateName, speed); });
        return;
    }
    if (!(isMoving && playUpperAni)) {
        CrossFadeAnyLayer(animator, stateName, speed);
    }
    if (playUpperAni) {
        PerfTuner::CrossFade(animator, AnimatorHash::GetHash(stateName + "_upper"), speed, kUpperBodyLayer,
                             Mathf::kNaN);
    }
}

// The object argument is ignored. The resolved path is used for loading, but the set is stored
// under the original name, which is the one to pass to IsCache or Del.
std::shared_ptr<AsyncAssetloader> Difference::PlayingLoadAsset(const std::string& name, const LoadCallback& callFun,
                                                               Handle<Object>) {
    const std::string path = Framework::Common::GetUrlResources(name, false, "Resources");
    return _PlayingLoadAssetTest(path, {}, callFun, {}, name);
}

// Ends by calling callFun once, with the asset or with an empty handle. With url "a" and backup
// "b", a failed "a" starts a load of "b"; that attempt has no backup, so if it fails too, the next
// call sees an empty url and reports the empty handle. The returned loader is the first attempt's,
// never the backup's.
std::shared_ptr<AsyncAssetloader> Difference::_PlayingLoadAssetTest(const std::string& url,
                                                                    const std::string& backupUrl,
                                                                    const LoadCallback& callFun, Handle<Object> obj,
                                                                    const std::string& name) {
    if (obj || url.empty()) {
        callFun(obj);
        return nullptr;
    }
    const RefSetPtr refSet = RefSet::New();
    const AssetCallback completion = [refSet, backupUrl, callFun, name](const AssetLoaderPtr& loader) {
        const Handle<Object> asset = loader ? loader->Asset() : Handle<Object>();
        if (!asset) {
            refSet->ReleaseRef();
        } else {
            // Stored before the callback runs, so IsCache(name) is already true inside callFun.
            RefSetManager::instance().Add(name, refSet);
        }
        _PlayingLoadAssetTest(backupUrl, {}, callFun, asset, name);
    };
    return AssetDepot::LoadAssetAsync(url, refSet, completion, false, true);
}

void Difference::GameObjectValueCache(Handle<GameObject> obj) {
    if (obj) {
        Framework::TRGameObectValueCache::SaveGameObjectValue(*obj);
    }
}

// Looks only in the object's GameObjectNodeCache. Without that component the result is empty, with
// no search through the child transforms.
Handle<Transform> Difference::GameObjectGetChild(Handle<GameObject> obj, std::string_view name) {
    if (!obj) {
        return {};
    }
    const Handle<GameObjectNodeCache> cache = obj->GetComponent<GameObjectNodeCache>();
    if (!cache) {
        return {};
    }
    const Handle<GameObject> node = cache->GetNode(name);
    return node ? Handle<Transform>(node->GetTransform()) : Handle<Transform>();
}

void Difference::CacheClear() {
    Plugin::TRDeathDissolveTexturePlugin::CacheClear();
    RefSetManager& manager = RefSetManager::instance();
    // GetNames returns a separate list, so Del can erase entries during the loop. Names that the
    // object cache still claims keep their sets.
    for (const std::string& name : manager.GetNames()) {
        if (!Framework::GameObjectCacheManager::instance().IsCacheUrl(name)) {
            manager.Del(name);
        }
    }
}

// During play a missing controller gives an empty handle without a message; outside play a missing
// scene camera is logged as well. Callers must check the result.
Handle<Camera> Difference::GetCameraMian() {
    if (Application::IsPlaying()) {
        const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
        return controller ? controller->GetCamera() : Handle<Camera>();
    }
    const Handle<GameObject> sceneCamera = Framework::DataControl::instance().m_sceneCamera;
    if (!sceneCamera) {
        Framework::Common::LogError("摄像机对象未设置");
        return {};
    }
    return sceneCamera->GetComponent<Camera>();
}

float Difference::GetFloorPosY(const Vector3& position) {
    // A negative height counts as no hit. A result of 3.2 or 0 is returned as it is, while -1
    // gives back position.y.
    const float height = PerfTuner::GetPosSphereCast(position.x, position.y, position.z, false);
    return height >= 0 ? height : position.y;
}

void Difference::GameObjectSetActive(Handle<GameObject> obj, bool isShow) {
    // Every effect is shown through here on every update: each handle is looked up once.
    GameObject* object = obj.Get();
    if (!object) {
        return;
    }
    if (Application::IsPlaying()) {
        const Handle<EffectControl> control = EffectManager::GetEffectControl(object->InstanceId());
        if (EffectControl* live = control.Get()) {
            if (isShow && !object->ActiveSelf()) {
                object->SetActive(true);
                // The object's callbacks may have destroyed the control, which is then no longer there to switch:
                // the object itself is shown.
                if (!control) {
                    return;
                }
            }
            // Hiding goes to the control alone; this function does not deactivate the object
            // itself, so a later show usually finds it still active.
            live->SetActive(isShow);
            return;
        }
    }
    // Reached outside play and for objects without an effect control. The comparison skips the
    // call when the state already matches.
    if (object->ActiveSelf() != isShow) {
        object->SetActive(isShow);
    }
}

// Scripts can query and release sets, but Add is not registered, so sets are stored from C++ only.
void RefSetManager::Describe(ClassBuilder<RefSetManager>& type) {
    type.Method("instance", &RefSetManager::instance, Scripted)
        .Field("USE_LOG", &RefSetManager::USE_LOG, Scripted)
        .Method("Del", &RefSetManager::Del, Scripted)
        .Method("IsCache", &RefSetManager::IsCache, Scripted)
        .Method("GetNames", &RefSetManager::GetNames, Scripted)
        .Method("DelAll", &RefSetManager::DelAll, Scripted);
}

// The members are static, so these are ordinary pointers, not member pointers. The texts are the
// names given to scripts, so a changed spelling must be changed in the scripts too. The two
// loading functions are not registered.
void Difference::Describe(ClassBuilder<Difference>& type) {
    type.Field("SkillPlayerStartQueueFrameStartNumber", &Difference::SkillPlayerStartQueueFrameStartNumber, Scripted)
        .Field("GameObjectCacheNum", &Difference::GameObjectCacheNum, Scripted)
        .Field("IsGameObjectCacheHitAdjustment", &Difference::IsGameObjectCacheHitAdjustment, Scripted)
        .Field("GameObjectCacheAttackPluginName", &Difference::GameObjectCacheAttackPluginName, Scripted)
        .Field("GameObjectCacheAttackTimeGroupId", &Difference::GameObjectCacheAttackTimeGroupId, Scripted)
        .Field("GameObjectCacheHitTimeGroupId", &Difference::GameObjectCacheHitTimeGroupId, Scripted)
        .Field("IsGameObjectGetChild", &Difference::IsGameObjectGetChild, Scripted)
        .Field("IsSkillDataCache", &Difference::IsSkillDataCache, Scripted)
        .Method("GameObjectSetActive", &Difference::GameObjectSetActive, Scripted)
        .Method("GetFloorPosY", &Difference::GetFloorPosY, Scripted)
        .Method("CacheClear", &Difference::CacheClear, Scripted)
        .Method("AnimotorPluginSetTrigger", &Difference::AnimotorPluginSetTrigger, Scripted)
        .Method("GameObjectValueCache", &Difference::GameObjectValueCache, Scripted)
        .Method("GameObjectGetChild", &Difference::GameObjectGetChild, Scripted)
        .Method("GetCameraMian", &Difference::GetCameraMian, Scripted)
        .Method("LogError", &Difference::LogError, Scripted)
        .Method("LogWaring", &Difference::LogWaring, Scripted)
        .Method("PreloadClass", &Difference::PreloadClass, Scripted);
}

}  // namespace SkillsEditor::Difference
