/*
 * Hands the mirror manager's texture to the materials of its own renderer from the will-render
 * callback, for which it is registered while enabled.
 */
#include "render/lighting/reflection/GetMirror.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/reflection/MirrorManager.h"

using namespace engine;

namespace {

const ShaderName kMirrorTexture = "_RT";

}  // namespace

void GetMirror::OnEnable() {
    Renderer::AddWillRenderListener(this);
}

void GetMirror::OnDisable() {
    Renderer::RemoveWillRenderListener(this);
}

void GetMirror::OnWillRenderObject(Camera&) {
    const Handle<MirrorManager> mirror = MirrorManager::Instance;
    // Returning here leaves the component enabled, so the next draw tries again until the manager
    // is complete.
    if (!mirror || !mirror->m_ReflectionTexture || !mirror->role) {
        return;
    }
    if (const Handle<Renderer> renderer = GetComponent<Renderer>()) {
        for (const Handle<Material> material : renderer->SharedMaterials()) {
            if (material && material->GetShader() && material->GetShader()->Name() == kMirrorShader) {
                material->SetTexture(kMirrorTexture, mirror->m_ReflectionTexture);
            }
        }
    }
    // Reached even when no renderer or no matching material was found, so there is no second
    // attempt until something enables the component again.
    SetEnabled(false);
}

void GetMirror::Describe(ClassBuilder<GetMirror>&) {}
