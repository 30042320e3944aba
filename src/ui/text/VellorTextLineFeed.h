#pragma once

#include "engine/scene/Behaviour.h"

/// Turns each backslash and "n" of its object's text into a line break, and has the object fitted to it again.
class VellorTextLineFeed : public engine::Behaviour {
    BRASK_CLASS(VellorTextLineFeed, engine::Behaviour)

public:
    static constexpr std::string_view NoBreakingSpace = "\u00A0";

    /// Restarts the content size fitter, a moment later.
    void AdjustSize() { StartRoutine(Refit()); }
    void ContextMenuFunc();

protected:
    void Awake() override { ContextMenuFunc(); }
    void OnEnable() override { ContextMenuFunc(); }

private:
    engine::Routine Refit();
};
