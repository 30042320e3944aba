#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

enum class LoadType { Manual = 1, Start };

/// A placeholder that makes copies of further templates below itself, each with its own pose, layer and delay. It can
/// relay its enabling and disabling to their script objects, as "show" and "hide".
class UILoadPrefab : public engine::Behaviour {
    BRASK_CLASS(UILoadPrefab, engine::Behaviour)

public:
    enum class WaitLoadTimeType { DontWait, WaitFor500MS, WaitFor200MS };

    /// One template, and how its copy is placed.
    struct SinglePrefabInfo {
        BRASK_RECORD(SinglePrefabInfo)

        /// Makes the copy. Without a template it logs an error, and gives nothing.
        engine::Handle<engine::GameObject> Init(engine::Transform& parent);
        void InitDefaultSizeDelta();
        /// From the record to the copy.
        void RefreshValue();
        /// From the copy to the record, for content tools.
        void ApplyPrefabValue();

        engine::Handle<engine::GameObject> prefabObj;
        engine::Vector3 pos;  ///< Only noted.
        engine::Vector3 euler;
        engine::Vector3 scale = engine::Vector3::One();
        engine::Vector2 anchoredPosition;
        engine::Vector2 sizeDelta;  ///< Zero keeps the template's own size and place.
        WaitLoadTimeType instantiateDelayType = WaitLoadTimeType::DontWait;
        bool showItAfterLoaded = true;
        int layer = 0;  ///< A mask whose lowest bit counts. Bit 0 stands for the placeholder's layer.
        int _parentLayer = 0;
        engine::Handle<engine::GameObject> obj;
    };

    /// Calls back once all copies exist. In play mode only the first call does anything.
    void ShowLoadPrefab(const engine::Action<>& callback = {});
    void RemoveLoadPrefab();
    bool HadShowLoadPrefab() const;
    std::vector<engine::Handle<engine::GameObject>> GetPrefabList() const { return _prefabObjList; }
    int LoadTypeInt() const { return static_cast<int>(m_loadType); }

    bool isAutoLuaBehaviour = false;  ///< Relays to the copies that exist at the end of its first frame.
    LoadType m_loadType = LoadType::Start;
    std::vector<SinglePrefabInfo> singlePrefabInfoList{1};

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override { Relay("hide", _luaHideFuncList); }
    void OnDestroy() override;

private:
    /// For each script object; a missing method stays as an empty function.
    using MethodCache = std::vector<engine::LuaFunction>;

    void InstantiatePrefab(size_t index, const engine::Action<>& callback);
    engine::Routine DelayInstantiatePrefab(size_t index, float seconds, engine::Action<> callback);
    void CheckLoadPrefabCompleted(const engine::Action<>& callback) const;
    bool IsNamedLikeACopy(const engine::Transform& child) const;
    void SortEffects();
    void Relay(std::string_view method, MethodCache& cache);

    std::vector<engine::Handle<engine::GameObject>> _prefabObjList;
    std::vector<engine::LuaTable> _luaBehaivourList;
    MethodCache _luaShowFuncList;
    MethodCache _luaHideFuncList;
    bool _isFirst = true;
    bool _isShow = false;
    bool _hasAutoLua = false;
};

/// Makes one copy of a template below itself when it wakes, unless it has a child already.
class LoadPrefab : public engine::Behaviour {
    BRASK_CLASS(LoadPrefab, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> prefabObj;
    int layer = 0;  ///< A mask whose lowest bit counts.
    bool usePrefabTransform = false;

protected:
    void Awake() override;
};
