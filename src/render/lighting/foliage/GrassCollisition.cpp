/*
 * Gathers the distinct grass materials found under this object and prepares one shader property
 * name and id for each collision point. Start does both once; the results stay in members that the
 * header's getters hand out by reference. Finding materials and building names do not depend on
 * each other's order.
 */
#include "render/lighting/foliage/GrassCollisition.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderName.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr std::string_view kGrassShader = "Custom/Grass01";

}  // namespace

void GrassCollisition::Start() {
    GetMaterialFromChild();
    for (int i = 0; i < maxCollisitionPoint; ++i) {
        // The index becomes part of the name, so slot 0 holds "_RolePos0" and slot 7 holds
        // "_RolePos7", with the id at the same index.
        paramNames[i] = Format("_RolePos{0}", i);
        propertyID[i] = ShaderName(paramNames[i]).Id();
    }
}

void GrassCollisition::GetMaterialFromChild() {
    for (const auto& renderer : GetComponentsInChildren<MeshRenderer>()) {
        const Handle<Material> material = renderer->SharedMaterial();
        if (!material || !material->GetShader() || material->GetShader()->Name() != kGrassShader) {
            continue;
        }
        // Renderers may share one material, hence the search. The list is not cleared first, so a
        // repeated call keeps earlier entries and appends new ones.
        if (std::ranges::find(grassMaterials, material) == grassMaterials.end()) {
            grassMaterials.push_back(material);
        }
    }
}

void GrassCollisition::GetMaterialFromMergeScene() {
    grassMaterials.clear();
}

void GrassCollisition::Describe(ClassBuilder<GrassCollisition>& type) {
    // Of these fields, rockTime alone carries Saved.
    type.Field("rockTime", &GrassCollisition::rockTime, Saved | Scripted)
        .Field("maxCollisitionPoint", &GrassCollisition::maxCollisitionPoint, Scripted)
        .Field("grassMaterials", &GrassCollisition::grassMaterials, Scripted)
        .Field("LocalPlayerGO", &GrassCollisition::LocalPlayerGO, Scripted)
        .Field("paramNames", &GrassCollisition::paramNames, Scripted)
        .Field("propertyID", &GrassCollisition::propertyID, Scripted)
        .Field("timeToLastCollisition", &GrassCollisition::timeToLastCollisition, Scripted)
        .Field("lastRolePos", &GrassCollisition::lastRolePos, Scripted)
        .Field("collisitionPoints", &GrassCollisition::collisitionPoints, Scripted)
        .Method("GetMaterialFromChild", &GrassCollisition::GetMaterialFromChild, Scripted)
        .Method("GetMaterialFromMergeScene", &GrassCollisition::GetMaterialFromMergeScene, Scripted);
}
