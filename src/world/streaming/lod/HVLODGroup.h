#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Halvar::LOD {

enum class eHVLODLevel { LOD0 = 0, LOD1 = 1, LOD2 = 2 };

/// The level of detail of one model part, chosen by itself every frame from its distance to the main camera, with three
/// exclusive renderer sets. While enabled it stands in for the engine's `LODGroup` on its object, whose sets it can
/// import.
class HVLODGroup : public engine::Behaviour {
    BRASK_CLASS(HVLODGroup, engine::Behaviour)

public:
    int ignoreLayer = 0;  ///< Layers on which the part always shows `LOD0`.
    float maxViewDistance = 60;
    float maxLOD0 = 1;
    float maxLOD1 = 0;
    float maxLOD2 = 0;  ///< Kept, but no level depends on it.
    std::vector<engine::Handle<engine::Renderer>> _LOD0Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD1Renderers;
    std::vector<engine::Handle<engine::Renderer>> _LOD2Renderers;

    /// Shows the level's set alone. A renderer in two sets ends as the later set wants.
    void SetLODLevel(eHVLODLevel level);
    /// The best level allowed, clamped to 0..2.
    void SetMaxLOD(eHVLODLevel level);
    /// Takes the sets and distances of the engine's `LODGroup` beside it, and shows `LOD0`.
    void UpdateFromLODGroup();
    std::vector<engine::Handle<engine::GameObject>> GetLOD0Objects() const;

    eHVLODLevel CurrentLevel() const { return _curLODLevel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SwitchEngineGroup(bool enabled);

    eHVLODLevel _curLODLevel = eHVLODLevel::LOD0;
    eHVLODLevel _maxLODLevel = eHVLODLevel::LOD0;
};

}  // namespace Halvar::LOD
