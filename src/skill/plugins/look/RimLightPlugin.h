#pragma once

#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/ShaderName.h"
#include "engine/math/Color.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class Material;
}

class TARunSkinnedMeshGPUInstance;

namespace SkillsEditor::Plugin {

/// A hit flash on the caster: raises the rim light of all its materials over `m_startTime`, holds it until
/// `m_endTime`, lets it fall to 0 at the track's end, and then puts back the caster's own rim values. Overlapping
/// flashes on one caster share one saved entry, counted, so the values from before the first flash come back.
class RimLightPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(RimLightPlugin, Framework::PluginBase)

public:
    /// A caster's own rim values, and how many flashes use them.
    class RimLightValue {
        BRASK_RECORD(RimLightValue)

    public:
        RimLightValue() = default;
        RimLightValue(float power, const engine::Color& color) : m_power(power), m_color(color) {}
        void Reset();

        float m_power = 0.001f;
        engine::Color m_color = {0, 0, 0, 1};
        int m_count = 1;
    };

    RimLightPlugin();

    float m_startTime = 0.15f;
    float m_endTime = 0;
    engine::Color m_color = {1, 1, 1, 1};
    /// Saved values by the caster's instance id, for all rim lights.
    static inline engine::OrderedMap<int, RimLightValue> s_dic;
    float m_power = 5.1f;
    engine::ShaderName k_SPID_RimColor;
    engine::ShaderName k_SPID_RimPower;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnDestroy() override;
    void OnReset() override;
    void PoolReset() override;

    void InitMaterialPrames(engine::Handle<engine::GameObject> caster);
    RimLightValue SaveRimValue();
    void SetRimPower(float value);
    void SetRimColor(const engine::Color& color);
    void ResetMaterialParam();

private:
    /// Lowers the caster's count for this use, and forgets the entry below 1.
    void Release();

    int _gameObjectIndex = -1;
    bool _isShaderInit = false;
    /// This use raised the count of the caster's entry, and has not lowered it yet.
    bool _holdsEntry = false;
    std::vector<engine::Handle<engine::Material>> _materials;
    std::vector<engine::Handle<TARunSkinnedMeshGPUInstance>> _instancingComps;
};

}  // namespace SkillsEditor::Plugin
