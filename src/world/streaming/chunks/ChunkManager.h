#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class ZONAR_RegionLoader;

/// The scripts' way to the region loader of a streamed map: placed once, beside or above it.
class ChunkManager : public engine::Behaviour {
    BRASK_CLASS(ChunkManager, engine::Behaviour)

public:
    /// Set when its object wakes, empty again once it is destroyed.
    static inline engine::Handle<ChunkManager> Instance;

    engine::Handle<ZONAR_RegionLoader> RegionLoader;

    /// Each does nothing without a region loader; the query then says no.
    void SetForbidUnload(bool forbid);
    void LoadManually(const std::string& sceneName);
    bool IsChunkActive(const std::string& sceneName) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
