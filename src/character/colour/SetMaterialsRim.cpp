/*
 * Sets the power and colour of a rim light on a model through two routes. InitMaterialPrames sorts
 * the renderers once into those driven by their materials and those driven by the property block
 * of a GPU-instancing component, and the setters then write the same value to both lists. Until it
 * has run with a target, the setters have nothing to write to.
 */
#include "character/colour/SetMaterialsRim.h"

#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kRimPowerOff = 0.001f;

}  // namespace

SetMaterialsRim::SetMaterialsRim() : m_rimPowerId("_RimPower"), m_rimColorId("_RimColor") {}

void SetMaterialsRim::InitMaterialPrames(Handle<GameObject> target) {
    // Has to run before the lists are cleared, since it reaches the former model through them. A
    // null target therefore still turns the old rim down and leaves both lists empty.
    ResetMaterialParam();
    _materials.clear();
    _instancingComps.clear();
    if (!target) {
        return;
    }
    for (const Handle<Renderer>& renderer : target->GetComponentsInChildren<Renderer>(true)) {
        if (const Handle<TARunSkinnedMeshGPUInstance> instanced =
                renderer->GetComponent<TARunSkinnedMeshGPUInstance>()) {
            _instancingComps.push_back(instanced);
            // An instanced renderer gets its rim through the block alone, so its materials stay
            // out of the other list.
            continue;
        }
        for (const Handle<Material>& material : renderer->GetMaterials()) {
            _materials.push_back(material);
        }
    }
}

void SetMaterialsRim::SetRimColor(const Color& value) {
    for (const Handle<Material>& material : _materials) {
        // Null entries are not filtered out on collection, so each write tests for them.
        if (material) {
            material->SetColor(m_rimColorId, value);
        }
    }
    for (const Handle<TARunSkinnedMeshGPUInstance>& instanced : _instancingComps) {
        if (instanced) {
            instanced->MatPB().SetColor(m_rimColorId, value);
        }
    }
}

void SetMaterialsRim::SetRimPower(float value) {
    for (const Handle<Material>& material : _materials) {
        if (material) {
            material->SetFloat(m_rimPowerId, value);
        }
    }
    for (const Handle<TARunSkinnedMeshGPUInstance>& instanced : _instancingComps) {
        if (instanced) {
            instanced->MatPB().SetFloat(m_rimPowerId, value);
        }
    }
}

void SetMaterialsRim::ResetMaterialParam() {
    SetRimPower(kRimPowerOff);
}

void SetMaterialsRim::Describe(ClassBuilder<SetMaterialsRim>& type) {
    using Self = SetMaterialsRim;
    type.Field("m_power", &Self::m_power, Saved)
        .Method("InitMaterialPrames", &Self::InitMaterialPrames, Scripted)
        .Method("SetRimColor", &Self::SetRimColor, Scripted)
        .Method("SetRimPower", &Self::SetRimPower, Scripted)
        .Method("ResetMaterialParam", &Self::ResetMaterialParam, Scripted);
}
