/*
 * Picks the sky for a camera: an enabled Skybox with a material on the camera's own object wins,
 * and otherwise the active render settings decide.
 */
#include "engine/graphics/Skybox.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/GameObject.h"

namespace engine {

const Material* Skybox::SkyFor(const Component& camera) {
    const Handle<Skybox> own = camera.GetComponent<Skybox>();
    if (own && own->IsEnabled() && own->material) {
        return own->material.Get();
    }
    return RenderSettings::Active().skybox;
}

void Skybox::Describe(ClassBuilder<Skybox>& type) {
    type.Field("material", &Skybox::material, Saved | Scripted);
}

}  // namespace engine
