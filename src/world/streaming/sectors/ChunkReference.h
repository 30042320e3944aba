#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

class Sector;

/// Marks the root of a chunk's scene, by the name of its object, and points at the sector that the scene holds. A
/// recentred chunk was saved around the origin, and is moved to its own sector when it arrives.
class ChunkReference : public engine::Behaviour {
    BRASK_CLASS(ChunkReference, engine::Behaviour)

public:
    engine::Handle<Sector> RealSector;
    bool Recentered = false;

    /// The enabled reference on an object of that name, or none.
    static engine::Handle<ChunkReference> Find(std::string_view name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<engine::Handle<ChunkReference>> s_all;
};
