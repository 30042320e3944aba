/*
 * Finds the graphic on the effect's own object and marks its vertices for a rebuild, or does
 * nothing if the object has no graphic.
 */
#include "engine/canvas/graphics/BaseMeshEffect.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

Handle<Graphic> BaseMeshEffect::GetGraphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() {
    if (const Handle<Graphic> graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

void BaseMeshEffect::Describe(ClassBuilder<BaseMeshEffect>& type) {
    type.Method("ModifyMesh", &BaseMeshEffect::ModifyMesh, Scripted);
}

}  // namespace engine
