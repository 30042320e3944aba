#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace BraskClient {
class LuaLoader;
}

namespace BraskEngine {

/// Adds "TestUIList/Lua" of the package's data folder to the game's Lua search paths once the game's Lua state exists,
/// and runs the UI test file "TestList.lua" from there.
class TestUIList : public engine::Behaviour {
    BRASK_CLASS(TestUIList, engine::Behaviour)

protected:
    void Awake() override;

private:
    engine::Routine RunWhenReady();
    static void AddSearchFolder(BraskClient::LuaLoader& loader, const std::string& folder);

    bool _hasInited = false;
};

}  // namespace BraskEngine
