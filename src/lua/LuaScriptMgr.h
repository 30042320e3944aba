#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaState.h"

namespace BraskClient {

class LuaLoader;
class LuaStringBuffer;

/// The host of the game's Lua state. The game manager owns it, and replaces it at each start of the main logic: a
/// function or table kept from an earlier host tests false, and is then looked up again. Scripts that read it from the
/// game manager share it, so a host that they keep after `Destroy` stays a valid, inert value. Main thread only.
class LuaScriptMgr {
    BRASK_CLASS(LuaScriptMgr)

public:
    /// Relative to the base folder.
    static const std::string BraskLuaPath;
    static const std::string BindingLuaPath;
    static const std::string ProtoPath;

    /// Null while there is no host.
    static LuaScriptMgr* Instance() { return s_instance; }

    /// `table.function` of the current host; empty without one. Calling an empty function does nothing.
    static engine::LuaFunction FindFunction(std::string_view tableName, std::string_view funcName);

    /// Opens the state with its modules and bindings, and becomes the `Instance`.
    LuaScriptMgr();
    ~LuaScriptMgr();
    LuaScriptMgr(const LuaScriptMgr&) = delete;
    LuaScriptMgr& operator=(const LuaScriptMgr&) = delete;

    /// Runs the base scripts. The loader's folder scan comes before it.
    void Start();
    void Destroy();

    /// Null after `Destroy`.
    const std::shared_ptr<engine::LuaState>& lua() const { return m_luaState; }
    LuaLoader& Loader() const { return *m_loader; }
    bool LuaStarted() const { return m_luaStarted; }
    const engine::LuaFunction& TableClear() const { return m_tableClear; }

    engine::LuaTable GetTable(std::string_view tableName) const;
    /// An empty table name stands for the globals. A missing table is logged as an error; a missing function is not.
    engine::LuaFunction GetFunction(std::string_view tableName, std::string_view funcName) const;
    engine::LuaFunction GetFunction(std::string_view funcName) const;

    /// Does nothing when there is no such function. A Lua error comes back as an `engine::LuaError`.
    template <class... Args>
    void CallLuaFunction(std::string_view tableName, std::string_view funcName, const Args&... arguments) const {
        GetFunction(tableName, funcName).Call(arguments...);
    }
    /// Each element is one argument.
    void CallLuaFunction(std::string_view tableName, std::string_view funcName,
                         const std::vector<engine::Value>& arguments) const;

    void DoFile(std::string_view fileName) const;

    void EnableGCLog(bool isEnable) const;
    void CollectObject() const;
    /// Lua's own collector keeps up, so a memory alert needs nothing from it.
    void LuaGC() const {}
    /// Megabytes and kilobytes, such as "3.512M".
    std::optional<std::string> LuaMemReport() const;

    static std::string GetLuaCalStack();
    /// Nil gives a buffer without bytes. Throws for anything else that is no string.
    static LuaStringBuffer GetStringBuffer(const engine::LuaValue& value);

    template <class T>
    static std::vector<T> ToArray(const engine::LuaTable& table) {
        return table.ToArray<T>();
    }

    /// On Windows, "pcdebug.txt" can name a source folder to run the scripts from.
    bool isPCDebug = false;
    std::string PCDebugPath;

private:
    void Initialize();
    void SetUpLoader();
    void OpenModules();
    void OpenDebugger();
    void RegisterGlobals();
    bool AnswersLookups() const;

    static inline LuaScriptMgr* s_instance = nullptr;

    std::shared_ptr<LuaLoader> m_loader;
    std::shared_ptr<engine::LuaState> m_luaState;
    bool m_luaStarted = false;
    engine::LuaFunction m_tableClear;
};

}  // namespace BraskClient
