#include "character/MaterialsReplace.h"

#include "assets/tasks/AsyncAssetloader.h"
#include "engine/base/Error.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;
using namespace BraskEngine;

MaterialsReplace::~MaterialsReplace() {
    CancelLoad();
    m_loaded.ReleaseRef();
}

void MaterialsReplace::Replace(Handle<GameObject> root, std::string_view materialName) {
    CancelLoad();
    const RefSetPtr refSet = RefSet::New();
    const auto onLoaded = [this, root, refSet](const AssetLoaderPtr& request) {
        loader = nullptr;
        if (!root || !request->Asset()) {
            refSet->ReleaseRef();
            return;
        }
        refSet->MoveTo(m_loaded);
        Dress(*root, request->AssetAs<Material>());
    };
    const AssetLoaderPtr request = AssetDepot::LoadAssetAsync(materialName, refSet, Bind(m_request, onLoaded));
    // A refused request has been answered already, and holds nothing.
    loader = request->IsDone() && refSet->IsEmpty() ? nullptr : request;
}

void MaterialsReplace::Dress(const GameObject& root, Handle<Material> material) {
    for (const auto renderer : root.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // The first record holds the renderer's own materials.
        if (_originMaterialses.find(renderer) != _originMaterialses.end()) {
            throw Error("The materials of '{}' are recorded already.", renderer->Name());
        }
        _originMaterialses.emplace(renderer, renderer->GetMaterials());
        renderer->SetSharedMaterials(std::vector(renderer->SharedMaterials().size(), material));
    }
}

void MaterialsReplace::CancelLoad() {
    m_request.RevokeBindings();
    if (const AssetLoaderPtr pending = std::exchange(loader, nullptr)) {
        pending->Cancel(false);
    }
}

void MaterialsReplace::Reset() {
    CancelLoad();
    for (const auto& [renderer, materials] : _originMaterialses) {
        if (renderer && !renderer->SharedMaterials().empty()) {
            renderer->SetSharedMaterials(materials);
        }
    }
}

void IMaterialsReplace::Describe(ClassBuilder<IMaterialsReplace>&) {}

void MaterialsReplace::Describe(ClassBuilder<MaterialsReplace>& type) {
    // Described so that the materials to be put back do not count as unused meanwhile.
    type.Field("_originMaterialses", &MaterialsReplace::_originMaterialses, ByName);
}
