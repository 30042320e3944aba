#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SiblingList.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// A set of root objects that come and go together. After it is unloaded it keeps its name, and nothing else.
class Scene : public std::enable_shared_from_this<Scene> {
    BRASK_CLASS(Scene)

public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    bool IsLoaded() const { return m_isLoaded; }
    std::vector<Handle<GameObject>> GetRootGameObjects() const;

private:
    friend class Hierarchy;
    friend class SceneManager;

    std::string m_name;
    bool m_isLoaded = true;
    SiblingList m_roots;
};

/// A scene's content on its way into memory.
class PendingScene {
public:
    virtual ~PendingScene() = default;

    virtual std::string Name() const = 0;
    /// Called once a frame. Returns the progress; 1 means that `CreateRoots` will not have to wait.
    virtual float Advance() = 0;
    /// Waits if it must, and makes the objects, detached and already told `NotifyLoaded`. Throws on bad content.
    virtual std::vector<Handle<GameObject>> CreateRoots() = 0;
};

/// A scene load or unload. One that fails logs why, and is done.
class SceneOperation : public AsyncOperation {
    BRASK_CLASS(SceneOperation, AsyncOperation)

public:
    /// While false, a load is held at progress 0.9, and so is all that was asked for after it.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float PendingProgress() const override { return m_progress; }

    std::unique_ptr<PendingScene> m_content;  ///< Of a load.
    LoadSceneMode m_mode = LoadSceneMode::Single;
    bool m_isUrgent = false;
    std::shared_ptr<Scene> m_leaving;  ///< Of an unload.
    float m_progress = 0;
};

/// Keeps the loaded scenes. Loads and unloads happen in the order asked, in the `Loading` phase of a later frame.
/// There is always an active scene, at first an empty one without a name.
class SceneManager {
    BRASK_CLASS(SceneManager)

public:
    /// Gives null for a scene that it does not have.
    using Source = Delegate<std::unique_ptr<PendingScene>(std::string_view name)>;

    /// Comes after the scene's `Awake` and `OnEnable` calls, and before its `Start` calls.
    static inline Event<std::shared_ptr<Scene>, LoadSceneMode> sceneLoaded;
    static inline Event<std::shared_ptr<Scene>> sceneUnloaded;
    /// From the former to the new one.
    static inline Event<std::shared_ptr<Scene>, std::shared_ptr<Scene>> activeSceneChanged;

    /// The source added last is asked first.
    static void AddSource(Source source);

    /// Done at the start of the next frame. For an unknown scene both log an error, and the second gives null.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Throws when no such scene is loaded, or when it is the only one.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    /// Adds an empty scene.
    static std::shared_ptr<Scene> CreateScene(std::string name);
    /// Moves a root, or brings a detached one to life.
    static void MoveToScene(GameObject& root, Scene& scene);

    /// Where new objects go.
    static std::shared_ptr<Scene> GetActiveScene();
    static void SetActiveScene(Scene& scene);
    /// Null when it is not loaded.
    static std::shared_ptr<Scene> GetSceneByName(std::string_view name);
    /// In the order of loading, without the scene of kept objects.
    static std::vector<std::shared_ptr<Scene>> LoadedScenes();
    /// Holds what `DontDestroyOnLoad` was given.
    static Scene& KeptScene();

private:
    friend class FrameLoop;

    static void RunOperations();
    static bool IsReady(SceneOperation& operation);
    static void Activate(SceneOperation& operation);
    static void Unload(const std::shared_ptr<Scene>& scene);
    /// Roots marked as never saved are no part of their scene, and go to the kept one when it is left.
    static void KeepUnsavedRoots(Scene& scene);
    static void DestroyRoots(Scene& scene);
    static void Shutdown();
};

}  // namespace engine
