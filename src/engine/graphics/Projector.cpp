/*
 * Exposes the frustum's shape, the ignored layers and the material as plain fields, both saved and
 * scripted; with no setters between, a script's write changes the member and nothing in this class
 * reacts to it.
 */
#include "engine/graphics/Projector.h"

namespace engine {

void Projector::Describe(ClassBuilder<Projector>& type) {
    type.Field("nearClipPlane", &Projector::nearClipPlane, Saved | Scripted)
        .Field("farClipPlane", &Projector::farClipPlane, Saved | Scripted)
        .Field("fieldOfView", &Projector::fieldOfView, Saved | Scripted)
        .Field("aspectRatio", &Projector::aspectRatio, Saved | Scripted)
        .Field("orthographic", &Projector::orthographic, Saved | Scripted)
        .Field("orthographicSize", &Projector::orthographicSize, Saved | Scripted)
        .Field("ignoreLayers", &Projector::ignoreLayers, Saved | Scripted)
        .Field("material", &Projector::material, Saved | Scripted);
}

}  // namespace engine
