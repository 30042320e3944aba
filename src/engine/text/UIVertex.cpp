/*
 * Registers a default constructor and the vertex's three fields with the object system, scripted
 * but not saved.
 */
#include "engine/text/UIVertex.h"

#include "engine/object/ClassBuilder.h"

namespace engine {

void UIVertex::Describe(ClassBuilder<UIVertex>& type) {
    type.Constructor<>()
        .Field("position", &UIVertex::position, Scripted)
        .Field("color", &UIVertex::color, Scripted)
        .Field("uv0", &UIVertex::uv0, Scripted);
}

}  // namespace engine
