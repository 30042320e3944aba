/*
 * Registers the field marks and their constructors, so a mark can be made with or without its
 * argument; without one, `showField` stays false and the comment empty.
 */
#include "devtools/misc/FieldAttributes.h"

namespace BraskEngine {

using namespace engine;

void Texture3DPreviewAttribute::Describe(ClassBuilder<Texture3DPreviewAttribute>& type) {
    type.Constructor<>().Constructor<bool>().Field("showField", &Texture3DPreviewAttribute::showField,
                                                   Saved | Scripted);
}

void CommentAttribute::Describe(ClassBuilder<CommentAttribute>& type) {
    type.Constructor<>().Constructor<std::string>().Field("Comment", &CommentAttribute::Comment, Saved | Scripted);
}

// Has no fields: its presence alone is the information.
void DraggablePoint::Describe(ClassBuilder<DraggablePoint>& type) {
    type.Constructor<>();
}

}  // namespace BraskEngine
