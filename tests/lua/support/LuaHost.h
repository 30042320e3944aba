#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "lua/LuaScriptMgr.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace test {

/// A live, started `LuaScriptMgr`, with its frame events, a `LuaRefUpdater` and a creator for `LuaBehaviour`s.
///
///     LuaHost lua("Network = {}");
///     lua.Record({"Network.onClose"});
///     ...
///     EXPECT_THAT(lua.TakeCalls(), ElementsAre("Network.onClose(3, gone)"));
///
/// A behaviour's class is the global table of that name; its instances have the component as `component`.
/// It configures a `TestApplication`, unless the test has made one before it.
class LuaHost : public LuaSnippets {
public:
    /// `entry` runs in each host, once that has started.
    explicit LuaHost(std::string entry = {});
    ~LuaHost();

    BraskClient::LuaScriptMgr& Manager() const { return *m_manager; }

    /// Closes the state and starts a new host, as the main logic does after a return to the update screen.
    void Replace();

    /// Writes a loose script that `require` finds: "Logic/Rules.lua".
    void AddScript(std::string_view name, std::string_view code) const;

    /// Defines functions, and the tables on the way, that only note their calls. Scripts can call `Note(name, ...)`
    /// too.
    void Record(std::initializer_list<std::string_view> names) const;
    /// The calls since the last time. An object is shown by its name, and a plain table by its field `name` or as
    /// "table".
    std::vector<std::string> TakeCalls() const;

private:
    void StartHost();

    std::optional<TestApplication> m_application;
    std::string m_entry;
    std::unique_ptr<BraskClient::LuaScriptMgr> m_manager;
    engine::Handle<engine::GameObject> m_root;
};

}  // namespace test
