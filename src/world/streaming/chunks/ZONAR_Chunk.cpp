/*
 * Streams one piece of a map as its own additive scene, driven by a reference count. The first
 * reference starts the load, FixedUpdate carries it from Loading through Loaded to Active once the
 * root object is found, and the last removal tears it down and can leave a proxy mesh in its
 * place. Chunks share an activation queue, which lets one scene activate at a time, and a deferred
 * sweep of unused assets. Operations cannot be cancelled midway here, so an unload during loading
 * waits for the scene to come in and then destroys it.
 */
#include "world/streaming/chunks/ZONAR_Chunk.h"

#include <algorithm>

#include "assets/ResourcesManager.h"
#include "assets/tasks/AsyncSceneLoader.h"
#include "core/CoroutineManager.h"
#include "core/Debugger.h"
#include "engine/content/Resources.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "world/streaming/sectors/ChunkReference.h"
#include "world/streaming/sectors/Sector.h"
#include "world/streaming/sectors/SectorMember.h"

using namespace engine;
using BraskEngine::ResourcesManager;

namespace {

/// The engine holds a scene at this progress while its activation waits.
constexpr float kActivationProgress = 0.9f;

/// How long the sweep after a chunk's unload waits for the chunks' scenes to go.
constexpr int kMostFramesBeforeSweep = 120;

/// The chunk's node, found in its own scene: among that scene's roots, where it lies, or else anywhere below the loaded
/// scenes. Before that scene has come in there is nothing to find, and no walk over every object of the map is made
/// for it at each step of the wait.
Handle<GameObject> FindNode(const std::string& sceneName, const std::string& name) {
    const std::shared_ptr<Scene> scene = SceneManager::GetSceneByName(sceneName);
    if (!scene) {
        return nullptr;
    }
    for (const Handle<GameObject>& root : scene->GetRootGameObjects()) {
        if (root->Name() == name && root->ActiveInHierarchy()) {
            return root;
        }
    }
    return GameObject::Find(name);
}

}  // namespace

// The field is written before the event is raised, so listeners that read the state see the new
// one.
void ZONAR_Chunk::SetState(LoadState state) {
    loadState = state;
    Changed(Handle<ZONAR_Chunk>(this), state);
}

// Only the step from 0 to 1 loads. ReferenceChange is raised for every added reference, so its
// Loading argument tells the direction of the count and not the chunk's state.
void ZONAR_Chunk::AddReference() {
    if (refCount == 0) {
        _Load();
    }
    ++refCount;
    ReferenceChange(Handle<ZONAR_Chunk>(this), LoadState::Loading);
}

// Listeners are told before the count drops. With two references the first removal leaves the
// chunk alone and the second unloads it; a surplus removal would give -1 and is set back to 0.
void ZONAR_Chunk::RemoveReference() {
    ReferenceChange(Handle<ZONAR_Chunk>(this), LoadState::Unloading);
    --refCount;
    if (refCount <= 0) {
        _Unload();
        refCount = 0;
    }
}

float ZONAR_Chunk::LoadProgress() const {
    switch (loadState) {
        case LoadState::Loading:
            // Scaled to leave room for the later stages: an operation waiting at 0.9 reports 0.72
            // and a finished one 0.8, below the 0.9 of Loaded.
            return asyncLoadOp ? asyncLoadOp->Progress() * 0.8f : 0.5f;
        case LoadState::Loaded:
            return 0.9f;
        case LoadState::Active:
            return 1;
        default:
            return 0;
    }
}

void ZONAR_Chunk::SetZonarTerrain(bool isLoad) {
    if (LodTerrain) {
        LodTerrain->SetActive(!isLoad);
    }
}

void ZONAR_Chunk::_Load() {
    if (ScenePath.empty() || !IsEnabled()) {
        return;
    }
    // The earlier load is still under way and nothing has been destroyed yet, so turning the state
    // back lets FixedUpdate finish it without a second request.
    if (loadState == LoadState::Unloading) {
        SetState(LoadState::Loading);
        return;
    }
    if (loadState != LoadState::Unloaded) {
        return;
    }
    const BraskEngine::SceneLoaderPtr loader =
        ResourcesManager::LoadSceneAsync(ScenePath, LoadSceneMode::Additive, BraskEngine::RefSet::New(), {});
    if (!loader) {
        return;
    }
    asyncSceneLoader = loader;
    asyncLoadOp = loader->Request();
    // Only a chunk with an operation waits its turn to activate; the queue loses it when that operation ends.
    if (asyncLoadOp) {
        activationQueue.push_back(Handle<ZONAR_Chunk>(this));
    }
    recenterChunk = false;
    chunkRoot = nullptr;
    chunkSector = nullptr;
    SetState(LoadState::Loading);
}

void ZONAR_Chunk::_Unload() {
    if (!IsEnabled() || loadState == LoadState::Unloaded) {
        return;
    }
    if (cachedSector) {
        cachedSector->Frozen = true;
    }
    _FindChunkRoot();
    if (chunkRoot) {
        _DestroyChunk(true, false);
    } else {
        // The scene's root is not there yet, so FixedUpdate keeps looking for it and destroys the
        // chunk when it appears.
        SetState(LoadState::Unloading);
    }
}

void ZONAR_Chunk::FixedUpdate() {
    switch (loadState) {
        case LoadState::Loading:
            TryActivateScene();
            if (asyncLoadOp && !asyncLoadOp->IsDone()) {
                return;
            }
            if (asyncLoadOp) {
                DropOperation();
            }
            // Falls through to try the setup in the same step. If the root is not found, the state
            // stays Loaded and each later step tries again.
            SetState(LoadState::Loaded);
            [[fallthrough]];
        case LoadState::Loaded:
            _SetupChunk();
            if (loadState == LoadState::Active) {
                SetZonarTerrain(true);
            }
            return;
        case LoadState::Unloading:
            // A chunk that is being unloaded still needs its scene activated, because its root can
            // be found only after that. It keeps its place in the queue meanwhile, and those
            // behind it wait.
            TryActivateScene();
            _FindChunkRoot();
            if (chunkRoot) {
                _DestroyChunk(true, false);
            }
            return;
        default:
            return;
    }
}

// Lets the scene in only when no chunk is activating, its own load has reached the holding point
// and it is first in the queue. If A was queued before B and B is ready first, B waits until A's
// operation is dropped.
void ZONAR_Chunk::TryActivateScene() {
    if (chunkActivating || !asyncLoadOp || asyncLoadOp->allowSceneActivation) {
        return;
    }
    if (asyncLoadOp->Progress() < kActivationProgress || activationQueue.empty() ||
        activationQueue.front() != Handle<ZONAR_Chunk>(this)) {
        return;
    }
    chunkActivating = Handle<ZONAR_Chunk>(this);
    asyncLoadOp->allowSceneActivation = true;
}

// Gives up both the activation slot and the place in the queue. If either stayed taken, the other
// chunks could not activate.
void ZONAR_Chunk::DropOperation() {
    if (chunkActivating == Handle<ZONAR_Chunk>(this)) {
        chunkActivating = nullptr;
    }
    activationQueue.remove(Handle<ZONAR_Chunk>(this));
    asyncLoadOp = nullptr;
    asyncSceneLoader = nullptr;
}

// A ChunkReference with a sector is preferred, and searching for the node by name is the fallback.
// The result is kept until the chunk is destroyed, so later calls return at once.
void ZONAR_Chunk::_FindChunkRoot() {
    if (chunkRoot || quitting) {
        return;
    }
    const Handle<ChunkReference> reference = ChunkReference::Find(NodeName);
    if (reference && reference->RealSector) {
        recenterChunk = reference->Recentered;
        const Handle<GameObject> real = reference->RealSector->GetGameObject();
        if (recenterChunk) {
            real->GetTransform()->SetParent(GetTransform(), false);
            chunkRoot = real;
            chunkSector = real;
            // The reference's own object held nothing but the sector, which now lives under the chunk.
            if (reference->GetGameObject() != real) {
                Destroy(reference->GetGameObject());
            } else {
                Destroy(reference.Get());
            }
        } else {
            // Without recentring, the reference's object stays where it is as the root and only
            // the component is removed.
            chunkRoot = reference->GetGameObject();
            chunkSector = real;
            Destroy(reference.Get());
        }
        return;
    }
    chunkRoot = NodeName.empty() ? nullptr : FindNode(ScenePath, NodeName);
    chunkSector = chunkRoot;
    recenterChunk = false;
}

void ZONAR_Chunk::_SetupChunk() {
    _FindChunkRoot();
    if (!chunkRoot) {
        return;
    }
    if (!chunkRoot->ActiveSelf()) {
        chunkRoot->SetActive(true);
    }
    if (recenterChunk) {
        // The root was put under the chunk, so a neutral local pose places it exactly on the
        // chunk.
        chunkRoot->GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
    }
    if (chunkSector) {
        Handle<SectorMember> member = chunkSector->GetComponent<SectorMember>();
        if (!member) {
            member = chunkSector->AddComponent<SectorMember>();
            member->BoundsUpdateMode = SectorMember::BoundsUpdateModes::Static;
            member->ForceUpdate(true);
        } else if (recenterChunk) {
            // An existing member is updated only when the root has been moved; otherwise it is
            // left as it is.
            member->ForceUpdate(true);
        }
        if (cachedSector) {
            cachedSector->ChildProxy = member;
            // Undoes the freeze that _Unload applied, now that the sector has real content to
            // stand for.
            cachedSector->Frozen = false;
        }
    }
    if (proxy) {
        Destroy(proxy.Get());
        proxy = nullptr;
    }
    SetState(LoadState::Active);
}

void ZONAR_Chunk::_DestroyChunk(bool createProxy, bool fromDisable) {
    // Taken before the unload is requested, while the name still leads to the scene. The sweep
    // later uses it to tell when the scene has gone.
    const std::shared_ptr<Scene> leaving = SceneManager::GetSceneByName(ScenePath);
    ResourcesManager::UnloadSceneAsync(ScenePath);
    // A recentred root was moved out of its scene, so the scene's unloading would leave it behind.
    if (recenterChunk && chunkRoot) {
        Destroy(chunkRoot.Get());
    }
    if (cachedSector) {
        cachedSector->ChildProxy = nullptr;
    }
    recenterChunk = false;
    chunkRoot = nullptr;
    chunkSector = nullptr;
    if (asyncLoadOp) {
        DropOperation();
    }
    asyncSceneLoader = nullptr;
    if (fromDisable || quitting) {
        Resources::UnloadUnusedAssets();
    } else {
        if (leaving) {
            leavingScenes.push_back(leaving);
        }
        // Chunks that unload while a sweep is pending only add their scene to the list, so ten of
        // them leaving together cause one sweep and not ten.
        if (!requestedDeferredUnload) {
            requestedDeferredUnload = true;
            CoroutineManager::StartCoroutine(DeferredUnload());
        }
    }
    SetState(LoadState::Unloaded);
    if (createProxy && ProxyMesh) {
        CreateProxy();
    }
}

Routine ZONAR_Chunk::DeferredUnload() {
    co_await EndOfFrame();
    // The scenes go with the scene operations of a later frame, and what they alone held is unused only after that: a
    // sweep that ran before would keep it all. One that a load ahead of it holds up is not waited for without end.
    const auto anyStays = [] {
        return std::ranges::any_of(leavingScenes, [](const std::weak_ptr<Scene>& scene) {
            // The list holds weak pointers, so waiting does not keep a scene alive, and one that
            // has expired counts as gone.
            const std::shared_ptr<Scene> held = scene.lock();
            return held && held->IsLoaded();
        });
    };
    for (int frame = 0; frame < kMostFramesBeforeSweep && anyStays(); ++frame) {
        co_await NextFrame();
    }
    leavingScenes.clear();
    // Cleared together with the list, so the next unload starts a new wait.
    requestedDeferredUnload = false;
    Resources::UnloadUnusedAssets();
}

void ZONAR_Chunk::CreateProxy() {
    if (proxy || !ProxyMesh || quitting) {
        return;
    }
    proxy = GameObject::Create(Name() + " Proxy");
    proxy->AddComponent<MeshFilter>()->SetSharedMesh(ProxyMesh);
    proxy->AddComponent<MeshRenderer>()->SetSharedMaterials(ProxyMaterials);
    const Handle<Transform> own = GetTransform();
    proxy->GetTransform()->SetPositionAndRotation(own->Position(), own->Rotation());
    // The proxy has no parent, so it takes the chunk's world scale along with its world position
    // and rotation.
    proxy->GetTransform()->SetLocalScale(own->LossyScale());
}

void ZONAR_Chunk::OnEnable() {
    cachedSector = GetComponent<::Sector>();
    // A frozen sector has no loaded content behind it, so the proxy is shown from the start.
    if (cachedSector && cachedSector->Frozen) {
        CreateProxy();
    }
}

void ZONAR_Chunk::OnDisable() {
    if (!quitting && asyncLoadOp && !asyncLoadOp->IsDone()) {
        Debugger::LogError(Concat("ZONAR_Chunk ", Name(), " was disabled while its scene was still loading."));
    }
    if (loadState != LoadState::Unloaded) {
        _FindChunkRoot();
        if (chunkRoot) {
            // No proxy is made for a disabled chunk, and the unused assets are swept at once
            // instead of through the coroutine.
            _DestroyChunk(false, true);
        }
    }
    // Released last, because _DestroyChunk still has to clear the sector's ChildProxy.
    cachedSector = nullptr;
}

void ZONAR_Chunk::Describe(ClassBuilder<ZONAR_Chunk>& type) {
    using Self = ZONAR_Chunk;
    BRASK_ENUM(LoadState, Unloaded, Loading, Loaded, Unloading, Active);
    type.Field("ScenePath", &Self::ScenePath, Saved | Scripted)
        .Field("NodeName", &Self::NodeName, Saved | Scripted)
        .Field("ExportForReuse", &Self::ExportForReuse, Saved)
        .Field("ProxyMesh", &Self::ProxyMesh, Saved | Scripted)
        .Field("ProxyMaterials", &Self::ProxyMaterials, Saved | Scripted)
        .Field("LodTerrain", &Self::LodTerrain, Saved | Scripted)
        .Field("Changed", &Self::Changed, Scripted)
        .Field("ReferenceChange", &Self::ReferenceChange, Scripted)
        .Property("loadState", &Self::State, Scripted)
        .Property("refCount", &Self::RefCount, Scripted)
        .Property("Sector", &Self::Sector, Scripted)
        .Method("AddReference", &Self::AddReference, Scripted)
        .Method("RemoveReference", &Self::RemoveReference, Scripted)
        .Method("IsLoaded", &Self::IsLoaded, Scripted)
        .Method("IsUnloaded", &Self::IsUnloaded, Scripted)
        .Method("LoadProgress", &Self::LoadProgress, Scripted)
        .Method("SetZonarTerrain", &Self::SetZonarTerrain, Scripted);
}
