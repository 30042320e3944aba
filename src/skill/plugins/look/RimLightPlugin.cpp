/*
 * Fades a rim light on the caster in and out and puts the earlier values back afterwards. On its
 * first active update ControlTime gathers the materials and instancing components, then saves
 * their rim values in the static s_dic under the caster's instance id, or joins the entry that
 * another plugin made there. OnDestroy and PoolReset write the saved values back, while Release
 * gives up the plugin's hold on the entry. Restoring works through the gathered lists, so it has
 * to happen before they are cleared.
 */
#include "skill/plugins/look/RimLightPlugin.h"

#include <functional>

#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/base/Format.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/lod/MWLODGroup.h"

using namespace engine;
using Morwen::LOD::MWLODGroup;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

// Serves only to tell plugin instances apart in the debug log.
size_t HashOf(const RimLightPlugin* plugin) {
    return std::hash<const void*>()(plugin);
}

std::string ColorText(const Color& color) {
    return Format("RGBA({0}, {1}, {2}, {3})", color.r, color.g, color.b, color.a);
}

}  // namespace

// These values remain if no material or block supplies its own. The count of 1 stands for the
// plugin that creates the entry.
void RimLightPlugin::RimLightValue::Reset() {
    m_power = 0.001f;
    m_color = {0, 0, 0, 1};
    m_count = 1;
}

RimLightPlugin::RimLightPlugin() {
    m_plauginName = "闪白插件";
    m_openControlTime = true;
    k_SPID_RimColor = "_RimColor";
    k_SPID_RimPower = "_RimPower";
}

// Gathers what the setters write to, from the renderer lists of the LOD groups. A caster without
// such groups yields nothing, and the plugin then changes nothing visible. The lists are appended
// to and not cleared here, so callers must start with empty ones.
void RimLightPlugin::InitMaterialPrames(Handle<GameObject> caster) {
    for (const Handle<MWLODGroup>& group : caster->GetComponentsInChildren<MWLODGroup>(true)) {
        for (const auto* list :
             {&group->LOD0Renderers, &group->LOD1Renderers, &group->LOD2Renderers, &group->LODSRenderers}) {
            for (const Handle<Renderer>& renderer : *list) {
                if (!renderer) {
                    continue;
                }
                // An instanced renderer is driven through its component's property block, so its
                // materials are left out.
                if (const auto instancing = renderer->GetGameObject()->GetComponent<TARunSkinnedMeshGPUInstance>()) {
                    _instancingComps.push_back(instancing);
                    continue;
                }
                for (const Handle<Material>& material : renderer->GetMaterials()) {
                    _materials.push_back(material);
                }
            }
        }
    }
}

RimLightPlugin::RimLightValue RimLightPlugin::SaveRimValue() {
    RimLightValue saved;
    // The defaults come first, so a property found nowhere still has a defined value to be written
    // back.
    saved.Reset();
    bool hasPower = false;
    bool hasColor = false;
    for (const Handle<Material>& material : _materials) {
        if (!material) {
            continue;
        }
        // The first material that has the property decides; power and color may come from
        // different materials.
        if (!hasPower && material->HasProperty(k_SPID_RimPower)) {
            saved.m_power = material->GetFloat(k_SPID_RimPower);
            hasPower = true;
        }
        if (!hasColor && material->HasProperty(k_SPID_RimColor)) {
            saved.m_color = material->GetColor(k_SPID_RimColor);
            hasColor = true;
        }
    }
    // Clearing the flags lets the instancing blocks override what the materials gave.
    hasPower = false;
    hasColor = false;
    for (const Handle<TARunSkinnedMeshGPUInstance>& instancing : _instancingComps) {
        if (!instancing) {
            continue;
        }
        const MaterialPropertyBlock& block = instancing->MatPB();
        // A zero in the block is taken as not set. With 2 from a material, a block value of 3
        // saves 3, while a block value of 0 leaves the 2. Color works the same way with all four
        // channels at zero.
        if (!hasPower && block.GetFloat(k_SPID_RimPower) != 0) {
            saved.m_power = block.GetFloat(k_SPID_RimPower);
            hasPower = true;
        }
        if (!hasColor && block.GetColor(k_SPID_RimColor) != Color(0, 0, 0, 0)) {
            saved.m_color = block.GetColor(k_SPID_RimColor);
            hasColor = true;
        }
    }
    return saved;
}

void RimLightPlugin::SetRimPower(float value) {
    // The gathered handles can become empty while the effect runs, so each one is checked before
    // the write.
    for (const Handle<Material>& material : _materials) {
        if (material) {
            material->SetFloat(k_SPID_RimPower, value);
        }
    }
    for (const Handle<TARunSkinnedMeshGPUInstance>& instancing : _instancingComps) {
        if (instancing) {
            instancing->MatPB().SetFloat(k_SPID_RimPower, value);
        }
    }
}

void RimLightPlugin::SetRimColor(const Color& color) {
    for (const Handle<Material>& material : _materials) {
        if (material) {
            material->SetColor(k_SPID_RimColor, color);
        }
    }
    for (const Handle<TARunSkinnedMeshGPUInstance>& instancing : _instancingComps) {
        if (instancing) {
            instancing->MatPB().SetColor(k_SPID_RimColor, color);
        }
    }
}

// Writes the saved values to whatever is gathered at the moment. With empty lists, or no entry for
// the caster, it changes nothing.
void RimLightPlugin::ResetMaterialParam() {
    const auto found = s_dic.find(_gameObjectIndex);
    if (found == s_dic.end()) {
        return;
    }
    const RimLightValue saved = found->second;
    SetRimColor(saved.m_color);
    SetRimPower(saved.m_power);
}

void RimLightPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    // A negative frame ends the effect and restores the caster. Repeated calls cost little, as
    // OnDestroy returns at once when nothing is set up.
    if (Common::GetPluginFrame(data, worldFrame) < 0) {
        OnDestroy();
        return;
    }
    if (!_isShaderInit) {
        const Handle<GameObject> caster = GetOneselfGameObject();
        if (!caster) {
            Common::LogError("动画对象未设置");
            return;
        }
        // The order matters: SaveRimValue reads the lists filled here, and it must run before
        // SetRimPower and SetRimColor below, or the effect's own values would be saved as the
        // caster's.
        InitMaterialPrames(caster);
        _gameObjectIndex = caster->InstanceId();
        if (const auto found = s_dic.find(_gameObjectIndex); found != s_dic.end()) {
            // Another plugin has already saved this caster. Its entry is shared and not saved
            // again, since the materials may already show that plugin's light.
            ++found->second.m_count;
            if (IsDebug()) {
                Log(Format("{0} {1} {2}", _gameObjectIndex, caster->Name(), HashOf(this)));
            }
        } else {
            if (IsDebug()) {
                Log(Format(" not contain:{0} {1} {2}", _gameObjectIndex, caster->Name(), HashOf(this)));
            }
            s_dic.emplace(_gameObjectIndex, SaveRimValue());
        }
        // Notes that this plugin counts in the entry, which Release checks before lowering the
        // count.
        _holdsEntry = true;
        SetRimPower(m_power);
        // The color is written once during set-up; later updates change only the power.
        SetRimColor(m_color);
        _isShaderInit = true;
        if (IsDebug()) {
            const RimLightValue& saved = s_dic.at(_gameObjectIndex);
            Log(Format(" save color {0} {1} {2} {3}", _gameObjectIndex, saved.m_power, ColorText(saved.m_color),
                       HashOf(this)));
        }
    }
    const float length = Common::GetFrameAllTime(data);
    float power = 0;
    // The power rises until m_startTime, rests, then falls from m_endTime to length. With times
    // 0.2 and 0.6, length 1 and m_power 4, a time of 0.1 gives 2 and a time of 0.8 gives 2 again.
    if (time <= m_startTime) {
        if (m_startTime == 0) {
            m_startTime = 1;
        }
        power = Mathf::Lerp(0, m_power, time / m_startTime);
    } else if (time < m_endTime) {
        // Nothing is written between the two times, so the last power written stays in place.
        return;
    } else {
        // A fall of no length is over at once.
        const float fall = length - m_endTime;
        power = fall > 0 ? Mathf::Lerp(m_power, 0, (time - m_endTime) / fall) : 0;
    }
    SetRimPower(power);
}

void RimLightPlugin::OnDestroy() {
    if (!_isShaderInit || !s_dic.contains(_gameObjectIndex)) {
        return;
    }
    // Lets a later update with a valid frame gather and set up again.
    _isShaderInit = false;
    if (IsDebug()) {
        const RimLightValue& saved = s_dic.at(_gameObjectIndex);
        Log(Format(" OnDestroy {0} {1} {2} {3}", _gameObjectIndex, saved.m_power, ColorText(saved.m_color),
                   HashOf(this)));
    }
    // Restores before the lists are cleared, as the setters loop over them. The entry in s_dic
    // stays; giving it up is left to Release.
    ResetMaterialParam();
    _materials.clear();
    _instancingComps.clear();
}

void RimLightPlugin::Release() {
    if (!_holdsEntry) {
        return;
    }
    // Cleared first, so that a second call, such as OnReset after PoolReset, cannot lower the
    // count twice.
    _holdsEntry = false;
    const auto found = s_dic.find(_gameObjectIndex);
    // The entry goes with its last hold: a count of 2 drops to 1 and stays, the next release
    // brings 0 and erases it. The next use then saves the caster's values anew.
    if (found != s_dic.end() && --found->second.m_count < 1) {
        s_dic.erase(found);
    }
}

// Forgets the gathered lists without writing anything back; restoring is the work of OnDestroy and
// PoolReset, which therefore have to come first.
void RimLightPlugin::OnReset() {
    if (IsDebug()) {
        Log(Format(" OnReset {0}", _gameObjectIndex));
    }
    _isShaderInit = false;
    _materials.clear();
    _instancingComps.clear();
    Release();
}

void RimLightPlugin::PoolReset() {
    if (!_holdsEntry || !s_dic.contains(_gameObjectIndex)) {
        return;
    }
    // Restores before Release, which may erase the very entry that holds the saved values.
    ResetMaterialParam();
    Release();
}

void RimLightPlugin::Describe(ClassBuilder<RimLightPlugin>& type) {
    // s_dic is open to scripts but not saved, as its keys are instance ids of live objects.
    type.Field("m_startTime", &RimLightPlugin::m_startTime, Saved | Scripted)
        .Field("m_endTime", &RimLightPlugin::m_endTime, Saved | Scripted)
        .Field("m_color", &RimLightPlugin::m_color, Saved | Scripted)
        .Field("s_dic", &RimLightPlugin::s_dic, Scripted)
        .Field("m_power", &RimLightPlugin::m_power, Saved | Scripted)
        .Method("InitMaterialPrames", &RimLightPlugin::InitMaterialPrames, Scripted)
        .Method("SetRimPower", &RimLightPlugin::SetRimPower, Scripted)
        .Method("SetRimColor", &RimLightPlugin::SetRimColor, Scripted)
        .Method("ResetMaterialParam", &RimLightPlugin::ResetMaterialParam, Scripted)
        .Method("SaveRimValue", &RimLightPlugin::SaveRimValue, Scripted)
        .Method("OnReset", &RimLightPlugin::OnReset, Scripted);
}

// None of these fields is marked Saved: the values belong to a running effect and not to the
// skill's data.
void RimLightPlugin::RimLightValue::Describe(ClassBuilder<RimLightValue>& type) {
    type.Constructor<>()
        .Constructor<float, Color>()
        .Field("m_power", &RimLightValue::m_power, Scripted)
        .Field("m_color", &RimLightValue::m_color, Scripted)
        .Field("m_count", &RimLightValue::m_count, Scripted)
        .Method("Reset", &RimLightValue::Reset, Scripted);
}

}  // namespace SkillsEditor::Plugin
