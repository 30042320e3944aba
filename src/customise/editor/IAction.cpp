/*
 * Exposes both halves of an edit to scripts through the interface's virtual methods.
 */
#include "customise/editor/IAction.h"

namespace CharacterCustomize {

using namespace engine;

void IAction::Describe(ClassBuilder<IAction>& type) {
    type.Method("Execute", &IAction::Execute, Scripted).Method("Undo", &IAction::Undo, Scripted);
}

}  // namespace CharacterCustomize
