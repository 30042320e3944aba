/*
 * Runs actions and keeps them on two stacks so that they can be undone and redone. Execute records
 * a new action, Undo moves the latest one to the redo stack, and Redo moves it back. Awake empties
 * both stacks, so earlier steps do not outlast the start of a manager.
 */
#include "customise/editor/CommandManager.h"

#include <stdexcept>

namespace CharacterCustomize {

using namespace engine;

// The stack is made on the first call and the same one is returned from then on, whichever manager
// asks.
const std::shared_ptr<CommandManager::ActionStack>& CommandManager::SharedHistory() {
    static const std::shared_ptr<ActionStack> stack = std::make_shared<ActionStack>();
    return stack;
}

const std::shared_ptr<CommandManager::ActionStack>& CommandManager::SharedRedoHistory() {
    static const std::shared_ptr<ActionStack> stack = std::make_shared<ActionStack>();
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
    // Runs before being recorded, so an action that throws enters no history and leaves the redo
    // steps in place.
    action->Execute();
    history().Push(std::move(action));
    // A new action starts a new branch, to which the undone steps no longer apply.
    redoHistory().Clear();
}

void CommandManager::Undo() {
    if (history().Count() == 0) {
        return;
    }
    // Peek puts the action on the other stack before Pop takes it off this one. With A and B done,
    // Undo leaves A here and B ready for Redo.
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
    // Calls the action directly instead of going through the manager's Execute, which would clear
    // the remaining redo steps.
    action->Execute();
}

void CommandManager::Describe(ClassBuilder<CommandManager>& type) {
    type.Property("history", &CommandManager::SharedHistory, Scripted)
        .Property("redoHistory", &CommandManager::SharedRedoHistory, Scripted)
        .Method("Execute", &CommandManager::Execute, Scripted)
        .Method("Undo", &CommandManager::Undo, Scripted)
        .Method("Redo", &CommandManager::Redo, Scripted);
}

template <>
void CommandManager::ActionStack::Describe(ClassBuilder<CommandManager::ActionStack>& type) {
    using Stack = CommandManager::ActionStack;
    // Registers this instantiation of the stack under a fixed name, with constructors both without
    // arguments and with an int.
    type.Name("CharacterCustomize.CCStack")
        .Constructor<>()
        .Constructor<int>()
        .Property("Count", &Stack::Count, Scripted)
        .Property("Elements", &Stack::Elements, &Stack::SetElements, Scripted)
        .Property("index", &Stack::index, &Stack::setIndex, Scripted)
        .Property("capacity", &Stack::capacity, &Stack::setCapacity, Scripted)
        .Method("Push", &Stack::Push, Scripted)
        .Method("Pop", &Stack::Pop, Scripted)
        .Method("Peek", &Stack::Peek, Scripted)
        .Method("Clear", &Stack::Clear, Scripted)
        .Method("SqueezeOutFirst", &Stack::SqueezeOutFirst, Scripted);
}

}  // namespace CharacterCustomize
