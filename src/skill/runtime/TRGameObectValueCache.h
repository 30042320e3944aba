#pragma once

#include "engine/object/ClassBuilder.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Framework {

/// Saves the default values of a pooled instance once: its animated children from its effect control's arrays, its
/// scale and its default speeds. An instance without an effect control is searched instead.
class TRGameObectValueCache {
    BRASK_CLASS(TRGameObectValueCache)

public:
    static void SaveGameObjectValue(engine::GameObject& object);
};

}  // namespace SkillsEditor::Framework
