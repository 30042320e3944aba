#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "world/streaming/sectors/SectorLoader.h"

class Sector;
class ZONAR_Chunk;

/// Loads the chunks of the sectors inside a box around its object, and lets them go once they leave a slightly
/// larger box. It locks itself until the first frame in which all that it holds is there. Main thread only.
class ZONAR_RegionLoader : public SectorLoader {
    BRASK_CLASS(ZONAR_RegionLoader, SectorLoader)

public:
    static constexpr int kSectorCapacity = 16;

    ZONAR_RegionLoader();

    engine::Vector3 LoadSize = engine::Vector3(20, 10, 20);
    float UnloadBuffer = 0.1f;  ///< The unload box is `LoadSize` times one plus this.
    int LayersToLoad = -1;
    /// While set, sectors that leave the unload box stay held.
    bool ForbidUnload = false;

    bool Loaded() const override;
    /// Holds the chunk whose scene has this name, wherever it lies, until the load box has reached it and it has left
    /// both boxes again.
    void LoadManually(const std::string& sceneName);
    bool IsChunkActive(const std::string& sceneName) const;
    static void SetZonarTerrain(engine::Handle<ZONAR_Chunk> chunk, bool isLoad);

    const std::vector<engine::Handle<Sector>>& HeldSectors() const { return sectors; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static engine::Handle<ZONAR_Chunk> ChunkOf(engine::Handle<Sector> sector);

    std::vector<engine::Handle<Sector>> sectors;
    std::vector<engine::Handle<Sector>> loadSectors;
    std::vector<engine::Handle<Sector>> unloadSectors;
    /// Held by a manual load and not yet reached by the load box: a far chunk that a cut-scene waits for would
    /// otherwise be let go before it could ever become active.
    std::vector<engine::Handle<Sector>> manualSectors;
    bool updated = false;
};
