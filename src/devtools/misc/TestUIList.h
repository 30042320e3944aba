#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// Runs the UI test file "TestList.lua", from "TestUIList/Lua" in the package's data folder, once the game's Lua
/// state exists.
class TestUIList : public engine::Behaviour {
    BRASK_CLASS(TestUIList, engine::Behaviour)

protected:
    void Awake() override;

private:
    engine::Routine RunWhenReady();

    bool _hasInited = false;
};

}  // namespace BraskEngine
