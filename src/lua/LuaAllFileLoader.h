#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/CustomTimer.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace BraskClient {

/// Requires the modules that "AllLua.txt" in the persistent folder lists, as many each frame as a time budget allows.
class LuaAllFileLoader : public engine::Behaviour {
    BRASK_CLASS(LuaAllFileLoader, engine::Behaviour)

public:
    uint32_t m_maxMinSec = 1000;  ///< Milliseconds for each frame.

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// Looks `require` up again when the host has been replaced. False while there is none.
    bool FindRequire();
    void RequireWithinBudget(std::deque<std::string>& names);

    bool m_isLoaded = false;
    BraskEngine::CustomTimer m_timer{0};
    std::optional<std::deque<std::string>> m_nameList;  ///< Nothing until the file has been read.
    engine::LuaFunction m_requireFunc;
};

}  // namespace BraskClient
