#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneOperation;
}

class Sector;

/// The streamed content of one sector: a scene of its own, loaded while anyone holds a reference and unloaded when
/// the last goes. While the content is away, a coarse terrain and a proxy mesh stand in for it. Chunks activate their
/// scenes one at a time, in the order they were asked for. Main thread only.
class ZONAR_Chunk : public engine::Behaviour {
    BRASK_CLASS(ZONAR_Chunk, engine::Behaviour)

public:
    enum class LoadState { Unloaded = 0, Loading = 1, Loaded = 2, Unloading = 3, Active = 4 };

    std::string ScenePath;
    std::string NodeName;  ///< Of the content's root, or of the chunk reference on it.
    bool ExportForReuse = false;
    engine::Handle<engine::Mesh> ProxyMesh;
    std::vector<engine::Handle<engine::Material>> ProxyMaterials;
    engine::Handle<engine::GameObject> LodTerrain;
    /// Raised with the new state.
    engine::Event<engine::Handle<ZONAR_Chunk>, LoadState> Changed;
    /// Raised with `Loading` for a reference taken and `Unloading` for one given back.
    engine::Event<engine::Handle<ZONAR_Chunk>, LoadState> ReferenceChange;

    void AddReference();
    void RemoveReference();
    bool IsLoaded() const { return loadState == LoadState::Active; }
    bool IsUnloaded() const { return loadState == LoadState::Unloaded; }
    float LoadProgress() const;
    engine::Handle<Sector> Sector() const { return cachedSector; }
    /// Shows the coarse terrain exactly while the content is not there.
    void SetZonarTerrain(bool isLoad);

    LoadState State() const { return loadState; }
    int RefCount() const { return refCount; }
    engine::Handle<engine::GameObject> Proxy() const { return proxy; }
    engine::Handle<engine::GameObject> ChunkRoot() const { return chunkRoot; }
    static engine::Handle<ZONAR_Chunk> ChunkActivating() { return chunkActivating; }
    static const std::list<engine::Handle<ZONAR_Chunk>>& ActivationQueue() { return activationQueue; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { quitting = true; }
    void FixedUpdate() override;

private:
    void _Load();
    void _Unload();
    void TryActivateScene();
    void _FindChunkRoot();
    void _SetupChunk();
    void _DestroyChunk(bool createProxy, bool fromDisable);
    void DropOperation();
    void CreateProxy();
    void SetState(LoadState state);
    static engine::Routine DeferredUnload();

    std::shared_ptr<engine::SceneOperation> asyncLoadOp;
    BraskEngine::SceneLoaderPtr asyncSceneLoader;
    LoadState loadState = LoadState::Unloaded;
    int refCount = 0;
    engine::Handle<engine::GameObject> chunkRoot;
    engine::Handle<engine::GameObject> chunkSector;
    bool recenterChunk = false;
    engine::Handle<::Sector> cachedSector;
    engine::Handle<engine::GameObject> proxy;
    bool quitting = false;

    static inline engine::Handle<ZONAR_Chunk> chunkActivating;
    static inline std::list<engine::Handle<ZONAR_Chunk>> activationQueue;
    static inline bool requestedDeferredUnload = false;
    /// The scenes of the chunks that went since the last sweep was asked for; it waits until they have gone.
    static inline std::vector<std::weak_ptr<engine::Scene>> leavingScenes;
};
