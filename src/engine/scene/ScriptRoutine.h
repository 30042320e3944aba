#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Routine.h"

namespace engine {

/// A routine that has been handed to a script and has not begun. The script starts it with `behaviour:StartRoutine`.
class ScriptRoutine {
    BRASK_CLASS(ScriptRoutine)

public:
    static std::shared_ptr<ScriptRoutine> Of(Routine routine) {
        return std::make_shared<ScriptRoutine>(std::move(routine));
    }
    explicit ScriptRoutine(Routine routine) : m_routine(std::move(routine)) {}

    /// Throws the second time.
    Routine Take();

private:
    std::optional<Routine> m_routine;
};

}  // namespace engine
