#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

/// Asks the scripts, at its start, to put the texts below its object into the player's language.
class LocalLanguages : public engine::Behaviour {
    BRASK_CLASS(LocalLanguages, engine::Behaviour)

protected:
    void Start() override;

private:
    int ID = 0;
};

/// Holds the models of the screen on which a character is chosen.
class SelectCharacterUI : public engine::Behaviour {
    BRASK_CLASS(SelectCharacterUI, engine::Behaviour)

private:
    std::vector<engine::Handle<engine::GameObject>> Characters;
};

namespace BraskEngine {

/// Marks a rain effect.
class RainFall : public engine::Behaviour {
    BRASK_CLASS(RainFall, engine::Behaviour)
};

}  // namespace BraskEngine
