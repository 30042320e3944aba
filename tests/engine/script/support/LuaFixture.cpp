/*
 * Implements the snippet runner behind the Lua tests, from owning the state to turning errors into
 * text.
 */
#include "tests/engine/script/support/LuaFixture.h"

namespace test {

LuaSnippets::LuaSnippets() : m_state(engine::LuaState::CreateReady()) {}

LuaSnippets::LuaSnippets(std::shared_ptr<engine::LuaState> state) : m_state(std::move(state)) {}

LuaSnippets::~LuaSnippets() {
    // This hold has to go first, as the next call frees only states that are closed.
    m_state.reset();
    engine::LuaState::FreeClosedStates();
}

engine::LuaValue LuaSnippets::Run(std::string_view code) const {
    // Tests match this chunk name in messages such as "snippet:1".
    return m_state->DoString(code, "snippet");
}

std::string LuaSnippets::ErrorOf(std::string_view code) const {
    try {
        Run(code);
        return {};
    } catch (const engine::LuaError& error) {
        return error.what();
    }
}

void LuaSnippets::SetGlobal(std::string_view name, const engine::LuaArgument& value) const {
    m_state->Globals().Set(name, value);
}

}  // namespace test
