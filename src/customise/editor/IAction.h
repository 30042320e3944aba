#pragma once

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// One undoable edit of the face editor: `Execute` applies its new state, `Undo` puts back the old one.
class IAction {
    BRASK_CLASS(IAction)

public:
    virtual ~IAction() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

}  // namespace CharacterCustomize
