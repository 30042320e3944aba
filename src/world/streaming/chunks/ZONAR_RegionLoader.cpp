/*
 * Each frame the sectors inside two boxes are gathered, held sectors are compared with them, and
 * chunk references are taken or given back to match. A chunk's own reference count does the actual
 * loading and unloading, so this code only decides what to hold. Manual loads join the same held
 * list, with a mark that exempts them from release until the load box reaches them.
 */
#include "world/streaming/chunks/ZONAR_RegionLoader.h"

#include <algorithm>

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "world/streaming/chunks/ZONAR_Chunk.h"
#include "world/streaming/sectors/Sector.h"

using namespace engine;

namespace {

bool Holds(const std::vector<Handle<Sector>>& list, Handle<Sector> sector) {
    return std::find(list.begin(), list.end(), sector) != list.end();
}

}  // namespace

ZONAR_RegionLoader::ZONAR_RegionLoader() {
    sectors.reserve(kSectorCapacity);
    loadSectors.reserve(kSectorCapacity);
    unloadSectors.reserve(kSectorCapacity);
}

// A null sector gives a null chunk, so callers need only one test.
Handle<ZONAR_Chunk> ZONAR_RegionLoader::ChunkOf(Handle<Sector> sector) {
    return sector ? sector->GetComponent<ZONAR_Chunk>() : nullptr;
}

void ZONAR_RegionLoader::SetZonarTerrain(Handle<ZONAR_Chunk> chunk, bool isLoad) {
    if (chunk) {
        chunk->SetZonarTerrain(isLoad);
    }
}

void ZONAR_RegionLoader::Start() {
    LockSelf(true);
}

void ZONAR_RegionLoader::Update() {
    const Vector3 centre = GetTransform()->Position();
    Sector::GetContaining(loadSectors, Bounds(centre, LoadSize));
    // With the defaults the load box is 20 by 10 by 20 and this one 22 by 11 by 22; a sector
    // between the two keeps its state, which stops it loading and unloading on the edge.
    Sector::GetContaining(unloadSectors, Bounds(centre, LoadSize * (1 + UnloadBuffer)));

    for (auto held = sectors.begin(); held != sectors.end();) {
        const Handle<Sector> sector = *held;
        if (const auto inLoad = std::find(loadSectors.begin(), loadSectors.end(), sector);
            inLoad != loadSectors.end()) {
            // Taking held sectors out leaves only new ones for the second loop, so none is
            // referenced twice. Once reached, a manual sector also loses its mark and follows the
            // boxes like the rest.
            loadSectors.erase(inLoad);
            std::erase(manualSectors, sector);
            ++held;
        } else if (!ForbidUnload && !Holds(unloadSectors, sector) && !Holds(manualSectors, sector)) {
            const Handle<ZONAR_Chunk> chunk = ChunkOf(sector);
            SetZonarTerrain(chunk, false);
            if (chunk) {
                chunk->RemoveReference();
            }
            held = sectors.erase(held);
        } else {
            ++held;
        }
    }

    for (const Handle<Sector> sector : loadSectors) {
        // A skipped sector is not held, so it is tried again next frame. The default mask of -1
        // has every bit set and lets all layers through.
        if (!sector || !sector->Frozen || (LayersToLoad & Layers::Bit(sector->GetGameObject()->Layer())) == 0) {
            continue;
        }
        if (const Handle<ZONAR_Chunk> chunk = ChunkOf(sector)) {
            chunk->AddReference();
        }
        // Sectors without a chunk are held too; `Loaded` counts them as ready.
        sectors.push_back(sector);
    }

    // Tested before `updated` is set: a first update that takes sectors keeps the lock until a
    // later one, while one that holds nothing unlocks at once.
    if (locked && Loaded()) {
        LockSelf(false);
    }
    updated = true;
}

bool ZONAR_RegionLoader::Loaded() const {
    bool loaded = true;
    for (auto held = sectors.begin(); loaded && held != sectors.end(); ++held) {
        // Sectors that are gone or not frozen are not waited for.
        if (*held && (*held)->Frozen) {
            const Handle<ZONAR_Chunk> chunk = ChunkOf(*held);
            loaded = !chunk || chunk->IsLoaded();
        }
    }
    return (updated || sectors.empty()) && loaded;
}

void ZONAR_RegionLoader::LoadManually(const std::string& sceneName) {
    for (const Handle<Sector> sector : Sector::All()) {
        const Handle<ZONAR_Chunk> chunk = ChunkOf(sector);
        if (!chunk || chunk->ScenePath != sceneName) {
            continue;
        }
        chunk->AddReference();
        // A sector already held keeps following the boxes; only a newly held one gets the manual
        // mark. The first match ends the search, and an unknown name does nothing.
        if (!Holds(sectors, sector)) {
            sectors.push_back(sector);
            manualSectors.push_back(sector);
        }
        return;
    }
}

bool ZONAR_RegionLoader::IsChunkActive(const std::string& sceneName) const {
    return std::any_of(sectors.begin(), sectors.end(), [&](Handle<Sector> sector) {
        const Handle<ZONAR_Chunk> chunk = ChunkOf(sector);
        return chunk && chunk->ScenePath == sceneName && chunk->IsLoaded();
    });
}

void ZONAR_RegionLoader::OnDisable() {
    for (const Handle<Sector> sector : sectors) {
        if (const Handle<ZONAR_Chunk> chunk = ChunkOf(sector)) {
            chunk->RemoveReference();
        }
    }
    // Cleared together with the references just given back, so a later update starts from nothing
    // and takes them afresh.
    sectors.clear();
    manualSectors.clear();
    updated = false;
}

void ZONAR_RegionLoader::Describe(ClassBuilder<ZONAR_RegionLoader>& type) {
    using Self = ZONAR_RegionLoader;
    type.Field("LoadSize", &Self::LoadSize, Saved | Scripted)
        .Field("UnloadBuffer", &Self::UnloadBuffer, Saved | Scripted)
        .Field("LayersToLoad", &Self::LayersToLoad, Saved | Scripted)
        .Field("ForbidUnload", &Self::ForbidUnload, Saved | Scripted)
        .Field("sectors", &Self::sectors, Scripted)
        .Field("updated", &Self::updated, Scripted)
        .Property("Loaded", &Self::Loaded, Scripted)
        .Method("LoadManually", &Self::LoadManually, Scripted)
        .Method("IsChunkActive", &Self::IsChunkActive, Scripted)
        .Method("SetZonarTerrain", &Self::SetZonarTerrain, Scripted);
}
