/*
 * Accepts an error text and discards it, so callers see no effect.
 */
#include "customise/editor/ErrorManager.h"

namespace CharacterCustomize {

using namespace engine;

void ErrorManager::ShowErrorDialog(std::string_view /*text*/) {}

void ErrorManager::Describe(ClassBuilder<ErrorManager>&) {}

}  // namespace CharacterCustomize
