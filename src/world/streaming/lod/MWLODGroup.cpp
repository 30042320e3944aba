/*
 * Switches a model between four renderer sets and loads the templates of a set when its level is
 * first wanted. A request passes from `SetLODLevel`, which expires disused levels and clamps, to
 * `ForceSetLodLevel`, which records the level and either starts a load or applies the renderers at
 * once. When a load ends, `OnLodLoaded` adds the new renderers to their set, rebuilds the mask
 * table and forces the current level again, so the switch is completed there. The mask table maps
 * each renderer to the levels that show it and must be rebuilt after any change to the sets. The
 * manager hears of changes of type and level, while the local player and groups forced to `LODS`
 * are kept out of it.
 */
#include "world/streaming/lod/MWLODGroup.h"

#include "assets/AssetNode.h"
#include "assets/ResourcesManager.h"
#include "character/PerfTuner.h"
#include "character/colour/ColorizeHelper.h"
#include "core/Debugger.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "lua/LuaRefUpdater.h"
#include "render/pipeline/HVPipeline.h"
#include "world/streaming/lod/MWLODGroupManager.h"

#include <algorithm>

using namespace engine;

namespace Morwen::LOD {
namespace {

using BraskClient::LuaRefUpdater;
using Level = MWLODGroup::eLODLevel;

constexpr float kUnloadAfterSeconds = 60;
// Maps a slot back to its level, the inverse of `SlotOf`. The order must match `RenderersOf` and
// `ToLoadOf`, because all of them are indexed by the same slot.
constexpr Level kSlotLevels[] = {Level::LOD0, Level::LOD1, Level::LOD2, Level::LODS};

bool EndsWith(std::string_view text, std::string_view ending) {
    // The length test comes first because a shorter text would make the start position wrap round
    // to a huge number, and `substr` would throw.
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

/// The level that a loaded template's name ends in; `None` for a name without one.
Level LevelOfName(std::string_view name) {
    constexpr std::pair<std::string_view, Level> kEndings[] = {
        {"_lod0", Level::LOD0}, {"_lod1", Level::LOD1}, {"_lod2", Level::LOD2}, {"_lods", Level::LODS}};
    for (const auto& [ending, level] : kEndings) {
        if (EndsWith(name, ending)) {
            return level;
        }
    }
    return Level::None;
}

}  // namespace

// Keeps names unique, since `CheckUnloadLod` copies this list back into the level's load list. A
// template loaded again after an unload is therefore still listed once.
void MWLODGroup::UnloadCache::AddLoadName(const std::string& name) {
    if (std::find(m_loadNames.begin(), m_loadNames.end(), name) == m_loadNames.end()) {
        m_loadNames.push_back(name);
    }
}

void MWLODGroup::UnloadCache::ChangeRef(Handle<GameObject> obj) {
    for (const Handle<GameObject> held : m_loadObj) {
        if (held) {
            DestroyImmediate(held);
        }
    }
    m_loadObj.clear();
    if (obj) {
        m_loadObj.push_back(obj);
    }
}

void MWLODGroup::UnloadCache::KeepRef(Handle<GameObject> obj) {
    // Handles whose instance has been destroyed elsewhere are dropped here, so the list does not
    // grow with dead entries.
    std::erase_if(m_loadObj, [](Handle<GameObject> held) { return !held; });
    m_loadObj.push_back(obj);
}

void MWLODGroup::UnloadCache::Reset() {
    m_loadNames.clear();
    m_useTime = -1;
}

// Packs the level numbers 0, 1, 2 and 5 into the indices 0 to 3 of the per-level arrays. A caller
// that indexes with the result must rule out -1 first.
int MWLODGroup::SlotOf(eLODLevel level) {
    switch (level) {
        case Level::LOD0:
            return 0;
        case Level::LOD1:
            return 1;
        case Level::LOD2:
            return 2;
        case Level::LODS:
            return 3;
        default:
            return -1;
    }
}

int MWLODGroup::MaskOf(eLODLevel level) {
    // A negative number becomes a very large `size_t`, so the one bounds test rejects both ends.
    // For each real level the bit equals 1 shifted by its slot, as `BuildMaskTable` assumes:
    // `LODS` is number 5, slot 3, bit 8.
    const auto index = static_cast<size_t>(level);
    return index < MASK_PARSER.size() ? MASK_PARSER[index] : 0;
}

bool MWLODGroup::ShadowOf(eLODLevel level) {
    const auto index = static_cast<size_t>(level);
    return index < SHADOW_SWITCH.size() && SHADOW_SWITCH[index];
}

// The slot must be 0 to 3; it is not checked here.
std::vector<Handle<Renderer>>& MWLODGroup::RenderersOf(int slot) {
    std::vector<Handle<Renderer>>* sets[] = {&LOD0Renderers, &LOD1Renderers, &LOD2Renderers, &LODSRenderers};
    return *sets[slot];
}

std::vector<std::string>& MWLODGroup::ToLoadOf(int slot) {
    std::vector<std::string>* lists[] = {&LOD0sToLoad, &LOD1sToLoad, &LOD2sToLoad, &LODSsToLoad};
    return *lists[slot];
}

void MWLODGroup::RefreshMainCameraPosition() {
    // Without a main camera the last stored position stays in use, so distances do not jump.
    if (const Handle<Camera> camera = Halvar::SRP::HVPipeline::mainCamera()) {
        _mainCameraPosition = camera->GetTransform()->Position();
    }
}

float MWLODGroup::distance() const {
    // The transform lives as long as the group does.
    if (!_hasCachedTransform) {
        // Before `Awake` nothing is being watched yet, so the group counts as being at the camera.
        return 0;
    }
    return DistanceOf(m_position.Position());
}

float MWLODGroup::DistanceOf(const Vector3& position) {
    return PerfTuner::Distance(_mainCameraPosition.x, _mainCameraPosition.y, _mainCameraPosition.z, position.x,
                               position.y, position.z);
}

void MWLODGroup::SetLodType(eLODType type) {
    lodType = type;
    if (const Handle<MWLODGroupManager> manager = MWLODGroupManager::Existing()) {
        manager->NoteType(this);
    }
}

// Both `ForceSetLodLevel` and `PoolReset` store the level through here, which keeps the manager's
// record in step. The scripted number `curLodLevel` is separate, and they write it themselves.
void MWLODGroup::SetCurrentLevel(eLODLevel level) {
    _curLODLevel = level;
    if (const Handle<MWLODGroupManager> manager = MWLODGroupManager::Existing()) {
        manager->NoteLevel(this);
    }
}

void MWLODGroup::Awake() {
    ResetHighLow();
    _cachedTransform = GetTransform();
    _hasCachedTransform = true;
    m_position.Watch(_cachedTransform);
    m_position.PassMovesOn(&MWLODGroupManager::NoteMoved, Id());
    for (int slot = 0; slot < 4; ++slot) {
        if (!ToLoadOf(slot).empty()) {
            // `OnLodLoaded` empties the load list, so this flag is what remembers that the level
            // can be loaded again. It is set only here: a list has to be filled before `Awake` for
            // its level to be unloaded after disuse.
            m_lodTimeDic[slot].m_isLoad = true;
            m_hasOnDemandLevels = true;
        }
    }
    BuildMaskTable();
    SwitchOffMotionVectors();
}

void MWLODGroup::OnEnable() {
    // The local player never registers with the manager here, so distance does not choose its
    // level; it starts at `LOD0`. A group already forced to `LODS` keeps that level through a
    // disable and enable, whatever its type.
    if (lodType == eLODType::LocalPlayer) {
        if (_curLODLevel != Level::LODS) {
            ForceSetLodLevel(Level::LOD0);
        }
        return;
    }
    if (!_mIsIgnore && _curLODLevel != Level::LODS) {
        MWLODGroupManager::instance()->Add(this);
    }
}

void MWLODGroup::OnDisable() {
    if (const Handle<MWLODGroupManager> manager = MWLODGroupManager::Existing()) {
        manager->Remove(this);
    }
}

void MWLODGroup::OnDestroy() {
    m_position.Stop();
    if (!m_lodAsyncAssetloaderDic) {
        return;
    }
    // Moving the table out leaves the member null. A load callback that arrived during `Cancel`
    // would then find no table and could not erase entries from the one being walked.
    const std::unique_ptr<LoaderTable> loaders = std::move(m_lodAsyncAssetloaderDic);
    for (auto& [level, byName] : *loaders) {
        for (auto& [name, pending] : byName) {
            pending.loader->Cancel(false);
            // Gives back the reference of a load that will not reach `OnLodLoaded`, which
            // otherwise releases it or hands it to an instance.
            pending.refSet->ReleaseRef();
        }
    }
}

void MWLODGroup::BuildMaskTable() {
    _mObjLodMarksDic.clear();
    for (int slot = 0; slot < 4; ++slot) {
        for (const Handle<Renderer> renderer : RenderersOf(slot)) {
            if (!renderer) {
                continue;
            }
            // The last renderer with a lightmap decides the remembered values. They survive a
            // rebuild in which no renderer has one, so parts loaded later can still take them over
            // in `OnLodLoaded`.
            if (renderer->LightmapIndex() >= 0) {
                m_lightmapIndex = renderer->LightmapIndex();
                m_lightmapScaleOffset = renderer->LightmapScaleOffset();
            }
            // A renderer may belong to several sets: one in `LOD1` and `LOD2` gets 2 | 4 = 6 and
            // stays enabled when the level changes between the two.
            _mObjLodMarksDic[renderer] |= 1 << slot;
        }
    }
}

void MWLODGroup::SwitchOffMotionVectors() {
    for (int slot = 0; slot < 4; ++slot) {
        for (const Handle<Renderer> renderer : RenderersOf(slot)) {
            if (const Handle<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>()) {
                skinned->SetSkinnedMotionVectors(false);
            }
        }
    }
}

int MWLODGroup::MaskOfRenderer(Handle<Renderer> renderer) const {
    const auto found = _mObjLodMarksDic.find(renderer);
    return found == _mObjLodMarksDic.end() ? 0 : found->second;
}

void MWLODGroup::SetLODLevel(eLODLevel level, bool force) {
    // Comes before the early return, so a group that is asked for the same level again and again
    // still unloads its other levels.
    CheckUnloadLod(level);
    if (level == _curLODLevel && !force) {
        return;
    }
    // The high clamp is the smallest number allowed and the low clamp the largest. With clamps
    // `LOD1` and `LOD2`, a request for `LOD0` gives 1 and one for `LODS` (5) gives 2. If the
    // clamps cross, the low one wins, because `min` is applied last.
    const int clamped =
        std::min(static_cast<int>(_lowLODLevel), std::max(static_cast<int>(_highLODLevel), static_cast<int>(level)));
    ForceSetLodLevel(static_cast<eLODLevel>(clamped));
}

void MWLODGroup::SetLODLevelInt(int level, bool force) {
    // Only a negative number reaches `LODS` this way. The number 5 takes the clamped path below
    // and ends at the low clamp.
    if (level < 0) {
        ForceSetLodLevel(Level::LODS);
        return;
    }
    SetLODLevel(static_cast<eLODLevel>(level), force);
}

void MWLODGroup::ForceSetLodLevel(eLODLevel level) {
    // Both tests are needed: `lodType` starts as `LocalPlayer`, so the type alone does not show
    // that `SetLocalPlayerLODType` was called.
    if (_mIsLocalPlayer && lodType == eLODType::LocalPlayer && level == Level::LOD2) {
        Debugger::LogError("LocalPlayer不能设置为lod2, 请检查相关逻辑");
        level = Level::LOD0;
    }
    // Refused before any state changes, so the group keeps its level. It also guarantees
    // `ApplyRenderers` a level with a valid slot.
    if (MaskOf(level) == 0) {
        Debugger::LogError("'{0}': {1} is no level of detail that renderers can show.", Name(),
                           static_cast<int>(level));
        return;
    }
    // The level is stored before the load starts, because a load can complete inside
    // `TryLoadLodRenders` and `OnLodLoaded` reads `_curLODLevel`.
    SetCurrentLevel(level);
    curLodLevel = static_cast<int>(level);
    // While the wanted level is loading, the renderers shown so far stay as they are, so the model
    // does not vanish. `OnLodLoaded` calls this method again to finish the switch.
    if (TryLoadLodRenders(level)) {
        return;
    }
    ApplyRenderers(level);
}

void MWLODGroup::ApplyRenderers(eLODLevel level) {
    // With no renderers known, neither the time stamp nor the script callback below takes place.
    if (_mObjLodMarksDic.empty()) {
        return;
    }
    m_lodTimeDic[SlotOf(level)].m_useTime = Time::RealtimeSinceStartup();
    const int bit = MaskOf(level);
    // Only the types from `LocalPlayer` to `Boss` have their shadows switched; the scene types
    // keep the settings their renderers came with.
    const bool switchesShadows = HasShodow(lodType);
    const bool shadows = ShadowOf(level);
    for (const auto& [handle, mask] : _mObjLodMarksDic) {
        Renderer* const renderer = handle.Get();
        if (!renderer || !renderer->GetGameObject()) {
            continue;
        }
        // A mask of 6 contains the `LOD1` bit 2, so the renderer shows at `LOD1`; it lacks the
        // `LOD0` bit 1 and is hidden there.
        const bool isShown = (mask & bit) != 0;
        renderer->SetEnabled(isShown);
        if (isShown && switchesShadows) {
            renderer->SetShadowCastingMode(shadows ? ShadowCastingMode::On : ShadowCastingMode::Off);
            renderer->SetReceiveShadows(shadows);
        }
    }
    // Runs after the loop, so a script that sets another level from the callback does not change
    // the table while it is being walked. It is called on each application, even when a forced
    // call repeats the level.
    if (m_luaFunForLODChange && m_luaTableForLODChange) {
        m_luaFunForLODChange.Call(m_luaTableForLODChange, curLodLevel);
    }
}

// Returns true as long as the level still has names to load, whether or not this call started
// anything. The caller must then leave the renderers to `OnLodLoaded`.
bool MWLODGroup::TryLoadLodRenders(eLODLevel level) {
    const int slot = SlotOf(level);
    if (slot < 0 || ToLoadOf(slot).empty()) {
        return false;
    }
    if (!m_lodAsyncAssetloaderDic) {
        m_lodAsyncAssetloaderDic = std::make_unique<LoaderTable>();
    }
    auto& byName = (*m_lodAsyncAssetloaderDic)[level];
    // A copy: a load may complete, and change the list, before this returns.
    const std::vector<std::string> names = ToLoadOf(slot);
    for (const std::string& name : names) {
        // A request repeated while the part loads, as a clamped one is, leaves that load alone.
        if (byName.find(name) != byName.end()) {
            continue;
        }
        const BraskEngine::RefSetPtr refSet = BraskEngine::RefSet::New();
        // The entry goes in before the load starts, so that a load completing at once finds it and
        // removes it, and a request made meanwhile sees it as pending.
        byName[name] = PendingLoad{nullptr, refSet};
        const auto onLoaded = [this, refSet](BraskEngine::AssetLoaderPtr loader,
                                             const BraskEngine::ResourcesManager::DataArray&) {
            OnLodLoaded(loader, refSet);
        };
        const BraskEngine::AssetLoaderPtr loader =
            BraskEngine::ResourcesManager::Instance()->StartLoadResource(name, refSet, Bind(this, onLoaded));
        // By now the load may have completed and its entry may be gone or replaced. The loader is
        // stored only if the entry still carries this load's own `refSet`.
        if (m_lodAsyncAssetloaderDic) {
            if (const auto entry = (*m_lodAsyncAssetloaderDic)[level].find(name);
                entry != (*m_lodAsyncAssetloaderDic)[level].end() && entry->second.refSet == refSet) {
                entry->second.loader = loader;
            }
        }
    }
    return true;
}

void MWLODGroup::OnLodLoaded(const BraskEngine::AssetLoaderPtr& loader, const BraskEngine::RefSetPtr& refSet) {
    // Whatever happens, the entry of this load goes.
    if (m_lodAsyncAssetloaderDic) {
        // Each load has its own `refSet`, so comparing it finds the entry without knowing the
        // level or name that was requested.
        for (auto& [level, byName] : *m_lodAsyncAssetloaderDic) {
            for (auto entry = byName.begin(); entry != byName.end();) {
                entry = entry->second.refSet == refSet ? byName.erase(entry) : std::next(entry);
            }
        }
    }
    const Handle<GameObject> asset = loader ? loader->AssetAs<GameObject>() : nullptr;
    // A failed load, an inactive object or a group reset to `None` by `PoolReset` gets no
    // instance. The load list is left alone here, so a later request for the level can try again.
    if (!asset || !GetGameObject()->ActiveSelf() || _curLODLevel == Level::None) {
        refSet->ReleaseRef();
        return;
    }
    const Handle<GameObject> instance = Instantiate(asset, GetTransform());
    PerfTuner::SetLayer(instance, GetGameObject()->Layer());
    // From here the instance's `AssetNode` takes the `refSet`, in place of the release made on the
    // early exit.
    instance->AddComponent<AssetNode>()->AddRef(refSet);

    const std::string loadName(asset->Name());
    const std::vector<Handle<Renderer>> collected = instance->GetComponentsInChildren<Renderer>(true);
    const Level named = LevelOfName(loadName);
    // `None` has slot -1, which cannot index the caches, so a template without a level ending is
    // booked under `LOD0`.
    const Level booked = named == Level::None ? Level::LOD0 : named;
    UnloadCache& cache = m_lodTimeDic[SlotOf(booked)];
    cache.AddLoadName(loadName);
    if (named == Level::None) {
        cache.ChangeRef(instance);
    } else {
        const int slot = SlotOf(named);
        // An empty list makes `TryLoadLodRenders` return false, which lets the forced call below
        // apply the renderers instead of requesting the level again.
        ToLoadOf(slot).clear();
        // Every part of a level shows: one loaded after another adds to the set.
        std::vector<Handle<Renderer>>& renderers = RenderersOf(slot);
        std::erase_if(renderers, [](Handle<Renderer> renderer) { return !renderer; });
        renderers.insert(renderers.end(), collected.begin(), collected.end());
        cache.KeepRef(instance);
    }
    PerfTuner::SetUnitObjectLuaReuse(instance);
    // The table must contain the new renderers before the level is forced, since `ApplyRenderers`
    // touches only what is in it.
    BuildMaskTable();
    SwitchOffMotionVectors();
    // Uses the current level, which may have changed since the request. If `LOD0` arrives when the
    // group is at `LOD1` with nothing left to load, the new renderers have bit 1, not 2, and are
    // switched off.
    ForceSetLodLevel(_curLODLevel);

    const auto handOver = [&](auto helper) {
        helper->m_bColorieze = false;
        helper->m_renderers.insert(helper->m_renderers.end(), collected.begin(), collected.end());
    };
    // Only one helper receives the renderers; a `ColorizeHelper` takes precedence, as it does in
    // `CheckUnloadLod`.
    if (const Handle<ColorizeHelper> colorize = GetComponent<ColorizeHelper>()) {
        handOver(colorize);
    } else if (const Handle<ColorizeHairHelper> hair = GetComponent<ColorizeHairHelper>()) {
        handOver(hair);
    }
    if (m_lightmapIndex >= 0) {
        for (const Handle<Renderer> renderer : collected) {
            renderer->SetLightmapIndex(m_lightmapIndex);
            renderer->SetLightmapScaleOffset(m_lightmapScaleOffset);
        }
    }
    if (m_lodLoadCallback && m_lodLoadCallbackTab) {
        m_lodLoadCallback.Call(m_lodLoadCallbackTab);
        // The callback is called for each load that gets this far, and dropped once no level has
        // names left. With `LOD2` still to load it stays registered after `LOD1` has arrived.
        if (!HasLodLoad()) {
            ClearLoadFinishCallback();
        }
    }
}

void MWLODGroup::CheckUnloadLod(eLODLevel level) {
    // Most groups load nothing on demand, and need not read the clock.
    if (!m_hasOnDemandLevels) {
        return;
    }
    const float now = Time::RealtimeSinceStartup();
    bool hasUnloaded = false;
    for (int slot = 0; slot < 4; ++slot) {
        UnloadCache& cache = m_lodTimeDic[slot];
        // The requested level is spared, as are levels not loaded on demand and those never
        // applied. A level stamped at 100 s is kept at 160 s, because exactly 60 still passes, and
        // unloaded at 161 s.
        if (kSlotLevels[slot] == level || !cache.m_isLoad || cache.m_useTime <= 0 ||
            now - cache.m_useTime <= kUnloadAfterSeconds) {
            continue;
        }
        RenderersOf(slot).clear();
        // Putting the names back makes the next request for this level load it again through
        // `TryLoadLodRenders`.
        ToLoadOf(slot) = cache.GetLoadNames();
        cache.ChangeRef(nullptr);
        hasUnloaded = true;
    }
    if (!hasUnloaded) {
        return;
    }
    // Removes the unloaded renderers from the table, and comes before the colour helpers are told
    // to update.
    BuildMaskTable();
    if (const Handle<ColorizeHelper> colorize = GetComponent<ColorizeHelper>()) {
        colorize->m_bColorieze = false;
        colorize->UpdateRender();
    } else if (const Handle<ColorizeHairHelper> hair = GetComponent<ColorizeHairHelper>()) {
        hair->m_bColorieze = false;
        hair->UpdateRender();
    }
}

void MWLODGroup::SetHighLOD(eLODLevel level) {
    // `LODS` (5) and `None` (6) become 2, so neither can serve as a clamp. This is why `LODS` is
    // reached only through the forced calls.
    _highLODLevel = static_cast<eLODLevel>(std::clamp(static_cast<int>(level), LODMin, LODMax));
}

void MWLODGroup::SetLowLOD(eLODLevel level) {
    _lowLODLevel = static_cast<eLODLevel>(std::clamp(static_cast<int>(level), LODMin, LODMax));
}

void MWLODGroup::ResetHighLow() {
    _highLODLevel = static_cast<eLODLevel>(LODMin);
    _lowLODLevel = static_cast<eLODLevel>(LODMax);
}

void MWLODGroup::ForceSetToLods() {
    if (LODSRenderers.empty() && LODSsToLoad.empty()) {
        return;
    }
    if (_lastLODLevel != Level::LODS) {
        // Remembers the level for `ResetLodGroup`, and has to happen before the forced call
        // overwrites `_curLODLevel`.
        _lastLODLevel = _curLODLevel;
    }
    ForceSetLodLevel(Level::LODS);
    if (const Handle<MWLODGroupManager> manager = MWLODGroupManager::Existing()) {
        // Off the manager's list, the group is no longer given levels by distance that would
        // replace `LODS`.
        manager->Remove(this);
    }
}

void MWLODGroup::ResetLodGroup() {
    if (LODSRenderers.empty() && LODSsToLoad.empty()) {
        return;
    }
    // Goes through the clamps: a remembered `None` (6) leads from `LODS` to the low clamp, `LOD2`
    // by default.
    SetLODLevel(_lastLODLevel == Level::LODS ? Level::LOD0 : _lastLODLevel, false);
}

void MWLODGroup::SetLayer(int layerMask) {
    // Set before `SetEnabled`, because `OnEnable` reads it to decide whether to register. With
    // `ignoreLayer` 6, a mask of 4 shares a bit and switches the group off.
    _mIsIgnore = (layerMask & ignoreLayer) != 0;
    SetEnabled(!_mIsIgnore);
}

void MWLODGroup::SetLocalPlayerLODType() {
    _mIsLocalPlayer = true;
    if (const Handle<MWLODGroupManager> manager = MWLODGroupManager::Existing()) {
        // The group leaves the manager before `lodType` is written, since the field may be set
        // directly only while it is unregistered.
        manager->Remove(this);
    }
    lodType = eLODType::LocalPlayer;
    ForceSetLodLevel(Level::LOD0);
}

void MWLODGroup::SetLODChangeCallBack(const LuaTable& table, const LuaFunction& function) {
    m_luaTableForLODChange = table;
    m_luaFunForLODChange = function;
    LuaRefUpdater::AddToObj(table, this);
    LuaRefUpdater::AddToObj(function, this);
}

void MWLODGroup::SetLodLoadFinishCallback(const LuaTable& table, const LuaFunction& function) {
    // With nothing left to load the callback is not stored and will not be called, so a caller
    // should ask `HasLodLoad` before waiting for it.
    if (!HasLodLoad()) {
        return;
    }
    m_lodLoadCallbackTab = table;
    m_lodLoadCallback = function;
    LuaRefUpdater::AddToObj(table, this);
    LuaRefUpdater::AddToObj(function, this);
}

void MWLODGroup::ClearLoadFinishCallback() {
    // The references are removed while the members still hold them; emptying the members first
    // would leave nothing to identify them by.
    LuaRefUpdater::Remove(this, m_lodLoadCallbackTab);
    LuaRefUpdater::Remove(this, m_lodLoadCallback);
    m_lodLoadCallbackTab = {};
    m_lodLoadCallback = {};
}

bool MWLODGroup::HasLodLoad() const {
    // A list still counts while its load is under way, because `OnLodLoaded` empties it only on
    // arrival.
    return !LOD0sToLoad.empty() || !LOD1sToLoad.empty() || !LOD2sToLoad.empty() || !LODSsToLoad.empty();
}

void MWLODGroup::PoolReset() {
    LuaRefUpdater::Remove(this, m_luaTableForLODChange);
    LuaRefUpdater::Remove(this, m_luaFunForLODChange);
    m_luaTableForLODChange = {};
    m_luaFunForLODChange = {};
    _mIsLocalPlayer = false;
    _mIsIgnore = false;
    // Set directly, because `ForceSetLodLevel` refuses `None`. It also makes `OnLodLoaded` discard
    // a load that completes while the object is pooled.
    SetCurrentLevel(Level::None);
    curLodLevel = static_cast<int>(Level::None);
    _lastLODLevel = Level::None;
    ResetHighLow();
}

void MWLODGroup::Describe(ClassBuilder<MWLODGroup>& type) {
    using Self = MWLODGroup;
    BRASK_ENUM(Self::eLODLevel, LOD0, LOD1, LOD2, LODS, None);
    BRASK_ENUM(Self::eLODType, LocalPlayer, OtherPlayer, Pal, Pet, NPC, Monster, Boss, Scene_Small, Scene_Medium,
               Scene_Big, Count);
    // `lodType` is a property, not a plain field, so that writes from saved data or scripts go
    // through `SetLodType` and reach the manager. `curLodLevel` is open to scripts but not saved.
    type.Field("ignoreLayer", &Self::ignoreLayer, Saved | Scripted)
        .Property("lodType", &Self::LodType, &Self::SetLodType, Saved | Scripted)
        .Field("LOD0Renderers", &Self::LOD0Renderers, Saved | Scripted)
        .Field("LOD1Renderers", &Self::LOD1Renderers, Saved | Scripted)
        .Field("LOD2Renderers", &Self::LOD2Renderers, Saved | Scripted)
        .Field("LODSRenderers", &Self::LODSRenderers, Saved | Scripted)
        .Field("LOD0sToLoad", &Self::LOD0sToLoad, Saved | Scripted)
        .Field("LOD1sToLoad", &Self::LOD1sToLoad, Saved | Scripted)
        .Field("LOD2sToLoad", &Self::LOD2sToLoad, Saved | Scripted)
        .Field("LODSsToLoad", &Self::LODSsToLoad, Saved | Scripted)
        .Field("curLodLevel", &Self::curLodLevel, Scripted)
        .Field("LODMin", &LODMin, Scripted)
        .Field("LODMax", &LODMax, Scripted)
        .Property("distance", &Self::distance, Scripted)
        .Property("distanceInScene", &Self::distanceInScene, Scripted)
        .Property("curLODLevel", &Self::curLODLevel, Scripted)
        .Method("RefreshMainCameraPosition", &Self::RefreshMainCameraPosition, Scripted)
        .Method("SetLODChangeCallBack", &Self::SetLODChangeCallBack, Scripted)
        .Method("PoolReset", &Self::PoolReset, Scripted)
        .Method("PoolReuse", &Self::PoolReuse, Scripted)
        .Method("LuaReuse", &Self::LuaReuse, Scripted)
        .Method("SetLayer", &Self::SetLayer, Scripted)
        .Method("SetLocalPlayerLODType", &Self::SetLocalPlayerLODType, Scripted)
        .Method("SetHighLOD", &Self::SetHighLOD, Scripted)
        .Method("SetLowLOD", &Self::SetLowLOD, Scripted)
        .Method("ResetHighLow", &Self::ResetHighLow, Scripted)
        .Method("SetLODLevelInt", &Self::SetLODLevelInt, Scripted)
        .Method("SetLod0", &Self::SetLod0, Scripted)
        .Method("SetLod1", &Self::SetLod1, Scripted)
        .Method("SetLod2", &Self::SetLod2, Scripted)
        .Method("SetLodS", &Self::SetLodS, Scripted)
        .Method("SetLODLevel", &Self::SetLODLevel, Scripted)
        .Method("SetLodLoadFinishCallback", &Self::SetLodLoadFinishCallback, Scripted)
        .Method("HasLodLoad", &Self::HasLodLoad, Scripted)
        .Method("ForceSetLodLevel", &Self::ForceSetLodLevel, Scripted)
        .Method("ForceSetToLods", &Self::ForceSetToLods, Scripted)
        .Method("ResetLodGroup", &Self::ResetLodGroup, Scripted);
}

}  // namespace Morwen::LOD
