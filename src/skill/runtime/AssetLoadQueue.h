#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

namespace engine {
class Object;
}

namespace BraskEngine {
class AsyncAssetloader;
}

namespace SkillsEditor::Framework {

/// Loads a list of asset paths one after the other: object templates go into the template pool with instances made
/// ahead, other assets are kept by path. Calls back once the list is done; a path that fails is skipped.
class AssetLoadQueue : public std::enable_shared_from_this<AssetLoadQueue> {
    BRASK_CLASS(AssetLoadQueue)

public:
    using Callback = engine::Action<const std::shared_ptr<AssetLoadQueue>&>;

    explicit AssetLoadQueue(Callback callFun = {}, bool isCache = false);
    ~AssetLoadQueue();

    void add(const std::vector<std::string>& paths);
    void add(const std::string& path);
    /// `count` instances are made ahead for each object template.
    void start(int count);
    void start();
    /// The loaded asset of the path that is no object template, or null.
    engine::Handle<engine::Object> GetObject(std::string_view path) const;
    void SaveGameObject(const std::string& path) { _saveGameObjectList.push_back(path); }
    /// Gives back every template use that this queue holds.
    void Clear();
    /// Cancels the load in progress without its callback, and drops the completion callback.
    void Reset();
    bool isOver() const { return !_isStart; }
    std::string GetLoadListString() const;
    std::string ToString() const;

    /// The path under which a live queue keeps the asset; empty when none does.
    static std::string PathOf(const engine::Object& asset);

private:
    void LoadNext();
    void OnLoaded(uint64_t load, engine::Handle<engine::Object> asset);
    void Store(const std::string& path, engine::Handle<engine::Object> asset);

    std::deque<std::string> _loadList;
    std::vector<std::string> _saveGameObjectList;
    engine::OrderedMap<std::string, engine::Handle<engine::Object>> _dicObject;
    Callback _callFun;
    bool _isStart = false;
    std::shared_ptr<BraskEngine::AsyncAssetloader> _assetLoader;
    std::string m_loadingPath;
    int m_count = 1;
    uint64_t m_load = 0;      ///< Counts the loads started, so that a late answer can be told apart.
    bool m_inCall = false;    ///< Inside the asset system's request, which may answer at once.
    bool m_answered = false;  ///< The request answered before it returned.
};

}  // namespace SkillsEditor::Framework
