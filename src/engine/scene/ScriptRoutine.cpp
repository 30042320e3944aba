/*
 * Hands a wrapped routine over to be started, once only.
 */
#include "engine/scene/ScriptRoutine.h"

#include "engine/base/Error.h"

namespace engine {

Routine ScriptRoutine::Take() {
    if (!m_routine) {
        throw Error("This routine has been started before. Ask for a new one.");
    }
    Routine routine = std::move(*m_routine);
    // A moved-from optional still holds a value, so only this makes the next call throw.
    m_routine.reset();
    return routine;
}

void ScriptRoutine::Describe(ClassBuilder<ScriptRoutine>& /*type*/) {}

}  // namespace engine
