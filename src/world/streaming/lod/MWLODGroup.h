#pragma once

#include <array>
#include <string>
#include <vector>

#include "assets/AssetDepot.h"
#include "assets/RefSet.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/base/OrderedMap.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "world/streaming/lod/CachedPosition.h"

namespace Morwen::LOD {

/// The level-of-detail component of a character model or a scene object. It shows exactly the renderers whose sets
/// hold the current level, loads a level's templates the first time it is needed, and drops them 60 s after that level
/// was last shown. The `MWLODGroupManager` chooses levels by distance for the groups it holds; scripts and other
/// subsystems set levels, clamps and forced states directly. Main thread only.
class MWLODGroup : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(MWLODGroup, engine::Behaviour)

public:
    enum class eLODLevel { LOD0 = 0, LOD1 = 1, LOD2 = 2, LODS = 5, None = 6 };
    enum class eLODType {
        LocalPlayer,
        OtherPlayer,
        Pal,
        Pet,
        NPC,
        Monster,
        Boss,
        Scene_Small,
        Scene_Medium,
        Scene_Big,
        Count
    };

    /// What one level loaded on demand holds.
    class UnloadCache {
    public:
        float m_useTime = -1;  ///< Real seconds since start-up when the level was last shown; -1: never.
        std::vector<std::string> m_loadNames;
        bool m_isLoad = false;  ///< Loaded on demand, and so unloaded after disuse.
        /// The instances loaded for the level, one for each name.
        std::vector<engine::Handle<engine::GameObject>> m_loadObj;

        void AddLoadName(const std::string& name);
        std::vector<std::string> GetLoadNames() const { return m_loadNames; }
        /// Destroys every held instance at once, and holds `obj` alone (none allowed).
        void ChangeRef(engine::Handle<engine::GameObject> obj);
        /// Holds `obj` beside the others.
        void KeepRef(engine::Handle<engine::GameObject> obj);
        void Reset();
    };

    static constexpr int LODMin = 0;
    static constexpr int LODMax = 2;

    int ignoreLayer = 0;
    /// Written directly only while the group is not registered with the manager, which keeps it; `SetLodType`, which
    /// scripts and loading use, also tells the manager.
    eLODType lodType = eLODType::LocalPlayer;

private:
    // What the manager reads of every group at each evaluation follows its type, on the same cache line.
    bool _hasCachedTransform = false;
    bool m_hasOnDemandLevels = false;  ///< Some level loads on demand, and so may have to be unloaded.
    eLODLevel _curLODLevel = eLODLevel::None;
    mutable Halvar::LOD::CachedPosition m_position;

public:
    std::vector<engine::Handle<engine::Renderer>> LOD0Renderers;
    std::vector<engine::Handle<engine::Renderer>> LOD1Renderers;
    std::vector<engine::Handle<engine::Renderer>> LOD2Renderers;
    std::vector<engine::Handle<engine::Renderer>> LODSRenderers;
    std::vector<std::string> LOD0sToLoad;
    std::vector<std::string> LOD1sToLoad;
    std::vector<std::string> LOD2sToLoad;
    std::vector<std::string> LODSsToLoad;
    int curLodLevel = static_cast<int>(eLODLevel::None);

    static bool HasShodow(eLODType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 6; }
    /// The bit of a level in the mask table; 0 for `None` and numbers that are no level.
    static int MaskOf(eLODLevel level);
    /// Whether a level casts and receives shadows; false for `None`.
    static bool ShadowOf(eLODLevel level);
    /// By level number: the mask bit of each level, and whether it casts and receives shadows. There are no levels 3
    /// and 4; `None` has neither.
    static constexpr std::array<int, 7> MASK_PARSER = {1, 2, 4, 0, 0, 8, 0};
    static constexpr std::array<bool, 7> SHADOW_SWITCH = {true, false, false, false, false, true, false};
    /// Stores the main camera's position for every group's `distance`.
    static void RefreshMainCameraPosition();

    void SetLODLevel(eLODLevel level, bool force);
    /// A negative level forces `LODS`.
    void SetLODLevelInt(int level, bool force);
    void SetLod0() { SetLODLevel(eLODLevel::LOD0, true); }
    void SetLod1() { SetLODLevel(eLODLevel::LOD1, true); }
    void SetLod2() { SetLODLevel(eLODLevel::LOD2, true); }
    /// Ends at the low clamp, which is never worse than `LOD2`.
    void SetLodS() { SetLODLevel(eLODLevel::LODS, true); }
    /// No clamp and no change test. A value that is no level with renderers is refused with an error.
    void ForceSetLodLevel(eLODLevel level);
    void SetHighLOD(eLODLevel level);
    void SetLowLOD(eLODLevel level);
    void ResetHighLow();
    void ForceSetToLods();
    void ResetLodGroup();
    /// Switches the group off when the mask shares a layer with `ignoreLayer`, and on otherwise.
    void SetLayer(int layerMask);
    void SetLocalPlayerLODType();
    void SetLODChangeCallBack(const engine::LuaTable& table, const engine::LuaFunction& function);
    void SetLodLoadFinishCallback(const engine::LuaTable& table, const engine::LuaFunction& function);
    bool HasLodLoad() const;

    float distance() const;
    /// The distance of a position from the main camera's, as `distance` measures it.
    static float DistanceOf(const engine::Vector3& position);
    eLODType LodType() const { return lodType; }
    void SetLodType(eLODType type);
    float distanceInScene() const { return 0; }
    eLODLevel curLODLevel() const { return _curLODLevel; }
    eLODLevel LastLODLevel() const { return _lastLODLevel; }
    bool IsLocalPlayer() const { return _mIsLocalPlayer; }
    const UnloadCache& CacheOf(eLODLevel level) const { return m_lodTimeDic[SlotOf(level)]; }
    /// Reads the sets again, after code has changed them.
    void BuildMaskTable();
    /// The mask of levels that show the renderer; 0 when it is in no set.
    int MaskOfRenderer(engine::Handle<engine::Renderer> renderer) const;
    int lightmapIndex() const { return m_lightmapIndex; }

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PendingLoad {
        BraskEngine::AssetLoaderPtr loader;
        BraskEngine::RefSetPtr refSet;
    };
    using LoaderTable = engine::OrderedMap<eLODLevel, engine::OrderedMap<std::string, PendingLoad>>;

    /// 0 to 3 for `LOD0`, `LOD1`, `LOD2` and `LODS`; -1 for the rest.
    static int SlotOf(eLODLevel level);
    std::vector<engine::Handle<engine::Renderer>>& RenderersOf(int slot);
    std::vector<std::string>& ToLoadOf(int slot);

    bool TryLoadLodRenders(eLODLevel level);
    void OnLodLoaded(const BraskEngine::AssetLoaderPtr& loader, const BraskEngine::RefSetPtr& refSet);
    void CheckUnloadLod(eLODLevel level);
    void SwitchOffMotionVectors();
    void ApplyRenderers(eLODLevel level);
    void ClearLoadFinishCallback();
    /// Sets `_curLODLevel`, and tells the manager.
    void SetCurrentLevel(eLODLevel level);
    friend class MWLODGroupManager;

    static inline engine::Vector3 _mainCameraPosition;

    engine::LuaFunction m_lodLoadCallback;
    engine::LuaTable m_lodLoadCallbackTab;
    std::unique_ptr<LoaderTable> m_lodAsyncAssetloaderDic;
    std::array<UnloadCache, 4> m_lodTimeDic;
    engine::Handle<engine::Transform> _cachedTransform;
    eLODLevel _highLODLevel = eLODLevel::LOD0;
    eLODLevel _lowLODLevel = eLODLevel::LOD2;
    bool _mIsLocalPlayer = false;
    bool _mIsIgnore = false;
    eLODLevel _lastLODLevel = eLODLevel::None;
    engine::OrderedMap<engine::Handle<engine::Renderer>, int> _mObjLodMarksDic;
    int m_lightmapIndex = -1;
    engine::Vector4 m_lightmapScaleOffset = {1, 1, 0, 0};
    engine::LuaTable m_luaTableForLODChange;
    engine::LuaFunction m_luaFunForLODChange;
};

}  // namespace Morwen::LOD
