#include "customise/editor/CommandManager.h"

#include <stdexcept>

namespace CharacterCustomize {

using namespace engine;

CommandManager::ActionStack& CommandManager::history() {
    static ActionStack stack;
    return stack;
}

CommandManager::ActionStack& CommandManager::redoHistory() {
    static ActionStack stack;
    return stack;
}

void CommandManager::Awake() {
    history().Clear();
    redoHistory().Clear();
}

void CommandManager::Execute(std::shared_ptr<IAction> action) {
    if (!action) {
        throw std::invalid_argument("CommandManager.Execute needs an action");
    }
    action->Execute();
    history().Push(std::move(action));
    redoHistory().Clear();
}

void CommandManager::Undo() {
    if (history().Count() == 0) {
        return;
    }
    redoHistory().Push(history().Peek());
    const std::shared_ptr<IAction> action = history().Pop();
    action->Undo();
}

void CommandManager::Redo() {
    if (redoHistory().Count() == 0) {
        return;
    }
    history().Push(redoHistory().Peek());
    const std::shared_ptr<IAction> action = redoHistory().Pop();
    action->Execute();
}

void CommandManager::Describe(ClassBuilder<CommandManager>& type) {
    type.Method("Undo", &CommandManager::Undo, Scripted).Method("Redo", &CommandManager::Redo, Scripted);
}

}  // namespace CharacterCustomize
