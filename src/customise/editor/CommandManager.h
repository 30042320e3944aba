#pragma once

#include <memory>

#include "customise/editor/CCStack.h"
#include "customise/editor/IAction.h"
#include "engine/scene/Behaviour.h"

namespace CharacterCustomize {

/// The face editor's undo and redo of slider and pad edits. The two stacks are class-wide, so that the recorders reach
/// them without a reference; the editor's one "commandManager" object serves the undo and redo buttons. Creating that
/// object empties both stacks, so that no undo reaches the sliders of an editor that has gone. Main thread only.
class CommandManager : public engine::Behaviour {
    BRASK_CLASS(CommandManager, engine::Behaviour)

public:
    using ActionStack = CCStack<std::shared_ptr<IAction>>;

    /// Applies the action, keeps it for undo and forgets what could be redone.
    static void Execute(std::shared_ptr<IAction> action);
    void Undo();
    void Redo();

    static ActionStack& history() { return *SharedHistory(); }
    static ActionStack& redoHistory() { return *SharedRedoHistory(); }

    /// The same stacks as scripts hold them.
    static const std::shared_ptr<ActionStack>& SharedHistory();
    static const std::shared_ptr<ActionStack>& SharedRedoHistory();

protected:
    void Awake() override;
};

template <>
void CommandManager::ActionStack::Describe(engine::ClassBuilder<CommandManager::ActionStack>& type);

}  // namespace CharacterCustomize
