/*
 * Gives scripts one global access point to a map's region loader and forwards their calls to it,
 * checking first that a loader is assigned.
 */
#include "world/streaming/chunks/ChunkManager.h"

#include "world/streaming/chunks/ZONAR_RegionLoader.h"

using namespace engine;

void ChunkManager::Awake() {
    Instance = Handle<ChunkManager>(this);
}

// The comparison protects a later manager: if a second one woke and took over Instance, destroying
// the first leaves that registration in place.
void ChunkManager::OnDestroy() {
    if (Instance == Handle<ChunkManager>(this)) {
        Instance = nullptr;
    }
}

void ChunkManager::SetForbidUnload(bool forbid) {
    if (RegionLoader) {
        RegionLoader->ForbidUnload = forbid;
    }
}

void ChunkManager::LoadManually(const std::string& sceneName) {
    if (RegionLoader) {
        RegionLoader->LoadManually(sceneName);
    }
}

bool ChunkManager::IsChunkActive(const std::string& sceneName) const {
    return RegionLoader && RegionLoader->IsChunkActive(sceneName);
}

void ChunkManager::Describe(ClassBuilder<ChunkManager>& type) {
    type.Field("Instance", &ChunkManager::Instance, Scripted | ReadOnly)
        .Field("RegionLoader", &ChunkManager::RegionLoader, Saved | Scripted)
        .Method("SetForbidUnload", &ChunkManager::SetForbidUnload, Scripted)
        .Method("LoadManually", &ChunkManager::LoadManually, Scripted)
        .Method("IsChunkActive", &ChunkManager::IsChunkActive, Scripted);
}
