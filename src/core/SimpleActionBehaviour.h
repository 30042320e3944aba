#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

/// A component with one authoring action, which a tool offers under the action's name.
class SimpleActionBehaviour : public engine::Behaviour {
public:
    virtual std::string EditorActionName() const = 0;
    virtual void ExecuteEditorAction() = 0;
};
