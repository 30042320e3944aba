#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// The face editor's helpers for the UI objects that it builds from templates: rename and label them, size, place
/// and scale them, and ask whether a press lands on the UI.
class UIControllor {
    BRASK_CLASS(UIControllor)

public:
    /// Renames `obj`; when its first child shows a text, that text becomes `textName`.
    static void ReNameUIElement(engine::Handle<engine::GameObject> obj, const std::string& name,
                                const std::string& textName);
    static void ReNameUIElement(engine::Handle<engine::GameObject> obj, const std::string& name);
    /// The three below leave an object without a rect transform as it is.
    static void ReSizeUIElement(engine::Handle<engine::GameObject> obj, engine::Vector2 newSize);
    static void RePosUIElement(engine::Handle<engine::GameObject> obj, engine::Vector3 newPos);
    static void ReScaleUIElement(engine::Handle<engine::GameObject> obj, engine::Vector2 newScale);
    static void ReSetUIElement(engine::Handle<engine::GameObject> obj, const std::string& name,
                               const std::string& textName, engine::Vector2 newSize, engine::Vector3 newPos);
    static void ReSetUIElement(engine::Handle<engine::GameObject> obj, const std::string& name, engine::Vector2 newSize,
                               engine::Vector3 newPos);
    static void ReSetUIElement(engine::Handle<engine::GameObject> obj, const std::string& name, engine::Vector3 newPos);
    /// Whether the first touch, or the mouse when no finger is down, is over an object of the layer "UI". A mouse press
    /// makes no touch, so it is asked for itself.
    static bool IsPointerOverUIObject();
};

}  // namespace CharacterCustomize
