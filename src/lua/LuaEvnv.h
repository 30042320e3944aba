#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class LuaState;
}

namespace BraskClient {

/// For a test scene: runs the example scripts in a Lua state of its own, which then serves every `LuaBehaviour`.
class LuaEvnv : public engine::Behaviour {
    BRASK_CLASS(LuaEvnv, engine::Behaviour)

public:
    static inline engine::Handle<LuaEvnv> Instance;
    static inline std::shared_ptr<engine::LuaState> LuaInstance;

    /// What the "Load" button does.
    void LoadTestPrefab();

    std::string m_loadPrefab;

protected:
    void Awake() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::LuaState> m_state;
};

}  // namespace BraskClient
