#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/script/LuaState.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// Runs Lua snippets against the bindings. A Lua error, such as a failed `assert`, throws and so fails the test.
class LuaSnippets {
public:
    /// A started state of its own, with every registered class.
    LuaSnippets();
    explicit LuaSnippets(std::shared_ptr<engine::LuaState> state);
    /// Frees the state at once, as a test may end before a frame does. Left to the program's end, the state would
    /// count as a leak, since the sanitizer cannot follow the pointers that the JIT keeps.
    ~LuaSnippets();

    engine::LuaState& Lua() const { return *m_state; }

    /// Gives what the snippet returns.
    engine::LuaValue Run(std::string_view code) const;

    template <class T>
    T Eval(std::string_view expression) const {
        return Run("return " + std::string(expression)).As<T>();
    }

    /// The text of the error that the snippet raises; empty when it raises none.
    std::string ErrorOf(std::string_view code) const;

    void SetGlobal(std::string_view name, const engine::LuaArgument& value) const;

private:
    std::shared_ptr<engine::LuaState> m_state;
};

class LuaFixture : public test::FreshSceneTest, public LuaSnippets {
public:
    using LuaSnippets::Run;
};

}  // namespace test
