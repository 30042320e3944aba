/*
 * Opens, queues and carries out scene loads and unloads, and keeps the list of loaded scenes. A
 * request only joins the queue, and `RunOperations` later takes it from the front, stopping at the
 * first load that is not ready. A ready load goes through `Activate`, which makes the new objects,
 * has `Unload` clear away the former scenes in single mode, and then fills the new scene. All of
 * it shares the one `Scenes` record without a lock, so calls belong on one thread.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/Hierarchy.h"

namespace engine {
namespace {

// Scales the content's own progress: half loaded shows as 0.45, and fully loaded as 0.9 until
// activation.
constexpr float kHeldProgress = 0.9f;

// `kept` stays out of `loaded`, so no lookup or unload by name reaches it. `active` must be
// declared before `loaded`, which is initialised from it.
struct Scenes {
    std::shared_ptr<Scene> kept = std::make_shared<Scene>("DontDestroyOnLoad");
    std::shared_ptr<Scene> active = std::make_shared<Scene>("");
    std::vector<std::shared_ptr<Scene>> loaded = {active};
    std::vector<SceneManager::Source> sources;
    std::deque<std::shared_ptr<SceneOperation>> operations;
};

// Never destroyed, so static destructors that run at exit can still use it.
Scenes& GetScenes() {
    static auto& scenes = *new Scenes;
    return scenes;
}

// Walks a copy of the sources, since one may add another while it is being asked.
std::unique_ptr<PendingScene> Open(std::string_view name) {
    const std::vector<SceneManager::Source> sources = GetScenes().sources;
    for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
        if (std::unique_ptr<PendingScene> content = (*source)(name)) {
            return content;
        }
    }
    Log::Error(fmt::format("The scene \"{}\" cannot be loaded: it is neither built in nor in a loaded bundle.", name));
    return nullptr;
}

}  // namespace

// The list is a copy, so callers can destroy or move roots while they walk it.
std::vector<Handle<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Handle<GameObject>> roots;
    roots.reserve(m_roots.size());
    for (const Transform* root : m_roots) {
        roots.emplace_back(root->GetGameObject());
    }
    return roots;
}

void SceneManager::AddSource(Source source) {
    GetScenes().sources.push_back(std::move(source));
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (LoadSceneAsync(name, mode)) {
        // Every queued operation becomes urgent, not just the new one, because an earlier load
        // still held back would block it. This overrides `allowSceneActivation` too.
        for (const std::shared_ptr<SceneOperation>& operation : GetScenes().operations) {
            operation->m_isUrgent = true;
        }
    }
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    std::unique_ptr<PendingScene> content = Open(name);
    if (!content) {
        return nullptr;
    }
    const auto operation = std::make_shared<SceneOperation>();
    operation->m_content = std::move(content);
    operation->m_mode = mode;
    return GetScenes().operations.emplace_back(operation);
}

// Scenes already queued to leave do not count. With A and B loaded, asking for A and then B in one
// frame throws at B, as only B would stay.
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scenes& scenes = GetScenes();
    std::vector<std::shared_ptr<Scene>> staying = scenes.loaded;
    for (const std::shared_ptr<SceneOperation>& operation : scenes.operations) {
        std::erase(staying, operation->m_leaving);
    }
    const auto found = std::ranges::find(staying, name, &Scene::Name);
    if (found == staying.end()) {
        throw Error("The scene \"{}\" is not loaded.", name);
    }
    if (staying.size() == 1) {
        throw Error("The scene \"{}\" is the only one. Load another to replace it.", name);
    }
    const auto operation = std::make_shared<SceneOperation>();
    operation->m_leaving = *found;
    return scenes.operations.emplace_back(operation);
}

void SceneManager::RunOperations() {
    auto& operations = GetScenes().operations;
    // What these operations ask for in turn waits for the next frame.
    for (size_t left = operations.size(); left > 0; --left) {
        // A copy of the pointer, which keeps the operation alive once it is popped.
        const std::shared_ptr<SceneOperation> operation = operations.front();
        bool isReady = false;
        const bool isSound = Guarded("a scene load", [&] { isReady = IsReady(*operation); });
        // A load that is not ready also holds up all behind it, which keeps the order asked for.
        // One that threw goes on, to be removed and completed without activation.
        if (isSound && !isReady) {
            return;
        }
        operations.pop_front();
        if (operation->m_leaving) {
            Unload(operation->m_leaving);
        } else if (isSound) {
            Guarded("a scene load", [&] { Activate(*operation); });
        }
        // Frees the content now, even if a caller holds on to the operation.
        operation->m_content.reset();
        operation->Complete();
    }
}

// An unload has no content and is ready at once. An urgent load skips `Advance` and leaves the
// waiting to `CreateRoots`.
bool SceneManager::IsReady(SceneOperation& operation) {
    if (!operation.m_content || operation.m_isUrgent) {
        return true;
    }
    const float progress = std::clamp(operation.m_content->Advance(), 0.0f, 1.0f);
    operation.m_progress = progress * kHeldProgress;
    return progress == 1 && operation.allowSceneActivation;
}

void SceneManager::Activate(SceneOperation& operation) {
    // Made first, so that bad content leaves the present scenes standing.
    const std::vector<Handle<GameObject>> roots = operation.m_content->CreateRoots();
    // Copied before the new scene joins the list, or the loop below would unload that as well.
    const std::vector<std::shared_ptr<Scene>> former = LoadedScenes();
    const std::shared_ptr<Scene> scene = CreateScene(operation.m_content->Name());
    if (operation.m_mode == LoadSceneMode::Single) {
        for (const std::shared_ptr<Scene>& leaving : former) {
            // Must come before `Unload`, which destroys whatever roots are left.
            KeepUnsavedRoots(*leaving);
            Unload(leaving);
        }
        SetActiveScene(*scene);
        Time::s_levelLoadTime = Time::s_time;
    }
    Hierarchy::Populate(*scene, roots);
    sceneLoaded(scene, operation.m_mode);
}

// `scene` must not refer to an element of `loaded`, because the erase below would change it before
// the event is sent.
void SceneManager::Unload(const std::shared_ptr<Scene>& scene) {
    Scenes& scenes = GetScenes();
    // A single load ahead in the queue may have removed the scene already.
    if (!scene->m_isLoaded) {
        return;
    }
    DestroyRoots(*scene);
    scene->m_isLoaded = false;
    std::erase(scenes.loaded, scene);
    if (scenes.active == scene) {
        // The scene added last takes over. When a single load replaces A and B with C, unloading A
        // makes C active, and unloading B changes nothing more. With none left, an empty scene
        // fills the gap.
        SetActiveScene(scenes.loaded.empty() ? *CreateScene("") : *scenes.loaded.back());
    }
    Guarded("sceneUnloaded", [&] { sceneUnloaded(scene); });
}

void SceneManager::KeepUnsavedRoots(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root && HasAnyFlag(root->GetHideFlags(), HideFlags::DontSaveInBuild)) {
            MoveToScene(*root, KeptScene());
        }
    }
}

// Leaves the scene marked as not loaded, so a caller that goes on using it must set the flag
// again.
void SceneManager::DestroyRoots(Scene& scene) {
    // Callbacks may make new objects here. Should they keep doing so, the scene closes and refuses them.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !scene.m_roots.empty(); ++round) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            // Destroying an earlier root may have destroyed this one or moved it to another scene,
            // where it should live on.
            if (root && root->GetScene().get() == &scene) {
                DestroyImmediate(root);
            }
        }
    }
    scene.m_isLoaded = false;
    for (GameObject* root : scene.GetRootGameObjects()) {
        DestroyImmediate(root);
    }
}

// Drops queued operations without completing them. The kept scene goes last, so its objects are
// still there while the others are torn down.
void SceneManager::Shutdown() {
    Scenes& scenes = GetScenes();
    scenes.operations.clear();
    for (const std::shared_ptr<Scene>& scene : LoadedScenes()) {
        DestroyRoots(*scene);
        // Opens the emptied scene again, since `MoveToScene` and `SetActiveScene` refuse a closed
        // one.
        scene->m_isLoaded = true;
    }
    DestroyRoots(*scenes.kept);
    scenes.kept->m_isLoaded = true;
}

// Does not make the scene active, nor check that the name is free. Of two scenes with one name,
// lookups find the earlier.
std::shared_ptr<Scene> SceneManager::CreateScene(std::string name) {
    return GetScenes().loaded.emplace_back(std::make_shared<Scene>(std::move(name)));
}

void SceneManager::MoveToScene(GameObject& root, Scene& scene) {
    if (root.GetTransform()->Parent()) {
        throw Error("Only a root can move to another scene, and \"{}\" has a parent.", root.Name());
    }
    if (!scene.m_isLoaded) {
        throw Error("\"{}\" cannot go into the scene \"{}\", which is not loaded.", root.Name(), scene.Name());
    }
    Hierarchy::Move(root, nullptr, &scene, false);
}

std::shared_ptr<Scene> SceneManager::GetActiveScene() {
    return GetScenes().active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    Scenes& scenes = GetScenes();
    // The kept scene counts as loaded, so it has to be ruled out by itself.
    if (!scene.m_isLoaded || &scene == scenes.kept.get()) {
        throw Error("The scene \"{}\" is not loaded, and cannot become the active one.", scene.Name());
    }
    // Exchanged before the event, so that listeners already see the new scene. `former` keeps the
    // old one alive meanwhile.
    const std::shared_ptr<Scene> former = std::exchange(scenes.active, scene.shared_from_this());
    if (former != scenes.active) {
        Guarded("activeSceneChanged", [&] { activeSceneChanged(former, scenes.active); });
    }
}

std::shared_ptr<Scene> SceneManager::GetSceneByName(std::string_view name) {
    const std::vector<std::shared_ptr<Scene>>& loaded = GetScenes().loaded;
    const auto found = std::ranges::find(loaded, name, &Scene::Name);
    return found != loaded.end() ? *found : nullptr;
}

// `Activate` and `Shutdown` rely on getting a copy, as the list can change while they walk theirs.
std::vector<std::shared_ptr<Scene>> SceneManager::LoadedScenes() {
    return GetScenes().loaded;
}

Scene& SceneManager::KeptScene() {
    return *GetScenes().kept;
}

void Scene::Describe(ClassBuilder<Scene>& type) {
    type.Property("name", &Scene::Name, Scripted)
        .Property("isLoaded", &Scene::IsLoaded, Scripted)
        .Method("GetRootGameObjects", &Scene::GetRootGameObjects, Scripted);
}

void SceneOperation::Describe(ClassBuilder<SceneOperation>& type) {
    type.Field("allowSceneActivation", &SceneOperation::allowSceneActivation, Scripted);
}

void SceneManager::Describe(ClassBuilder<SceneManager>& type) {
    BRASK_ENUM(LoadSceneMode, Single, Additive);
    type.Field("sceneLoaded", &sceneLoaded, Scripted | ReadOnly)
        .Field("sceneUnloaded", &sceneUnloaded, Scripted | ReadOnly)
        .Field("activeSceneChanged", &activeSceneChanged, Scripted | ReadOnly)
        .Method("LoadScene", &LoadScene, Scripted)
        .Defaults({LoadSceneMode::Single})
        .Method("LoadSceneAsync", &LoadSceneAsync, Scripted)
        .Defaults({LoadSceneMode::Single})
        .Method("UnloadSceneAsync", &UnloadSceneAsync, Scripted)
        .Method("CreateScene", &CreateScene, Scripted)
        .Method("MoveToScene", &MoveToScene, Scripted)
        .Method("GetActiveScene", &GetActiveScene, Scripted)
        .Method("SetActiveScene", &SetActiveScene, Scripted)
        .Method("GetSceneByName", &GetSceneByName, Scripted)
        .Method("LoadedScenes", &LoadedScenes, Scripted);
}

}  // namespace engine
