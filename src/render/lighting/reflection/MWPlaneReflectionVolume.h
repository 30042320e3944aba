#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Material;
}

/// Marks a surface that shows a planar reflection. Its renderer's material receives the reflection texture.
class MWPlaneReflectionVolume : public engine::Behaviour {
    BRASK_CLASS(MWPlaneReflectionVolume, engine::Behaviour)

public:
    /// The shared material of the renderer on this object, as it was when the volume was enabled.
    engine::Handle<engine::Material> RenderMat;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Every enabled reflection volume of the process. Main thread only.
class MWPlaneReflectionVolumeManager {
public:
    static MWPlaneReflectionVolumeManager& Instance();

    void RegisterVolume(engine::Handle<MWPlaneReflectionVolume> volume);
    void UnRegisterVolume(engine::Handle<MWPlaneReflectionVolume> volume);
    /// Keeps the time of the last change.
    void Clear() { mVolumeList.clear(); }
    /// With one volume, that one; else the strictly nearest, the earlier on ties. Null for none.
    engine::Handle<MWPlaneReflectionVolume> GetNearestVolume(const engine::Vector3& position) const;
    bool ShouldUpdateVolume(float lastFetchTime, float fetchInterval) const;

    std::vector<engine::Handle<MWPlaneReflectionVolume>> mVolumeList;
    float mVolumeListUpdateTime = -1;  ///< Game time of the last registration change.
};
