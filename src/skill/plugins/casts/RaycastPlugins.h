#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

class ComplexEffectsPlugin;
class RaycastPlugin;

/// One segment of a ray-cast plug-in: entries 2k and 2k + 1 of its owner's points. Pooled by the framework.
class RaycastData : public Framework::IEditorClass {
    BRASK_CLASS(RaycastData)

public:
    RaycastPlugin* Plugin = nullptr;  ///< The owner, which returns its records before it goes.
    int Index = 0;
    std::vector<engine::Vector3> Points;

    int GetStartIndex() const { return 2 * Index; }
    int GetEndIndex() const { return 2 * Index + 1; }
    engine::Vector3 GetStart() const;
    engine::Vector3 GetEnd() const;
    void OnReset() override;
};

/// Casts a fixed set of segments laid out around the caster, once, on its track's first frame, and raises
/// `EventNameID` with the first hit when `OnlyOnce` is set. Play mode only.
class RaycastPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(RaycastPlugin, Framework::PluginBase)

public:
    RaycastPlugin();

    int LayerMaskValue = 0;
    int CurrentControlID = -1;
    int EventNameID = 0;
    bool OnlyOnce = false;
    /// Segment ends in pairs, in the caster's space. A last point without a partner is left out.
    std::vector<engine::Vector3> Points;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void InitRuntimeRaycastData();
    engine::Vector3 GetWorldPosition(const engine::Vector3& localPosition);
    engine::Vector3 GetLocalPosition(const engine::Vector3& worldPosition);
    void OnReset() override;

private:
    std::vector<std::shared_ptr<RaycastData>> _raycastData;
};

/// Sweeps the path of its track's flying effect update by update and raises `EventNameID` with the first collider it
/// touches, once a use. Play mode only.
class FlyRaycastPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(FlyRaycastPlugin, Framework::PluginBase)

public:
    FlyRaycastPlugin();

    int LayerMaskValue = 0;
    int EventNameID = 0;
    bool OnlyNoTarget = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnReset() override;

private:
    std::shared_ptr<ComplexEffectsPlugin> _effectsPlugin;
    engine::Handle<engine::GameObject> _gameObject;
    bool _hasHit = false;
    engine::Vector3 _prePosition;
};

}  // namespace SkillsEditor::Plugin
