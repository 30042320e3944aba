#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

/// A `ControlFixture` with a Lua host. Scripts have `owner`, a table that calls show by that name, and `Noting(name)`,
/// which gives a function whose calls `Calls` reports.
class UiFixture : public ControlFixture {
protected:
    using Sources = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    UiFixture() = default;
    /// With running assets. A font set for the default language is added.
    explicit UiFixture(Sources sources);

    /// Names the component's object, and makes the component a global of that name.
    template <class T>
    T& Expose(const char* name, T& component) {
        component.SetName(name);
        lua.SetGlobal(name, engine::Handle<T>(&component));
        return component;
    }

    std::vector<std::string> Calls() const { return lua.TakeCalls(); }

    /// A material of a shader in shaders/game/ui.
    engine::Material& UiMaterial(std::string_view shaderFile);

    std::optional<RunningAssets> assets;
    LuaHost lua{"owner = {name = 'owner'}; function Noting(name) return function(...) Note(name, ...) end end"};

private:
    std::vector<std::shared_ptr<void>> m_contents;
};

}  // namespace test
