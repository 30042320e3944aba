/*
 * Replaces a model's shared materials with copies and keeps a list of those copies, so that
 * features can write to them without changing the originals.
 */
#include "world/features/collection/CollectionData.h"

#include "core/kit/TransformUtil.h"
#include "engine/graphics/Renderer.h"

using namespace engine;

namespace BraskClient::Collection {

void CollectionData::DoInit(Handle<GameObject> obj, Handle<Camera> cam) {
    camera = cam;
    if (!obj) {
        return;
    }
    const std::vector<Handle<Renderer>> renderers = Morwen::Utils::TransformUtil::RecvGetComponents<Renderer>(obj);
    allMats.clear();
    for (const Handle<Renderer> renderer : renderers) {
        std::vector<Handle<Material>> copies;
        for (const Handle<Material> material : renderer->SharedMaterials()) {
            // An empty slot stays an empty handle, so that the copies keep their slot order on the
            // renderer; only real copies go into `allMats`. A material used in two slots is copied
            // twice.
            const Handle<Material> copy = material ? Handle<Material>(&material->Copy()) : Handle<Material>();
            copies.push_back(copy);
            if (copy) {
                allMats.push_back(copy);
            }
        }
        renderer->SetSharedMaterials(copies);
    }
}

void CollectionData::Clear() {
    allMats.clear();
}

void CollectionData::Describe(ClassBuilder<CollectionData>& type) {
    type.Field("INVALID_TOUCH_POS", &INVALID_TOUCH_POS, Scripted)
        .Field("allMats", &allMats, Scripted)
        .Field("camera", &camera, Scripted)
        .Method("DoInit", &CollectionData::DoInit, Scripted)
        .Method("Clear", &CollectionData::Clear, Scripted);
}

}  // namespace BraskClient::Collection
