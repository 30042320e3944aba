#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/script/LuaError.h"
#include "engine/script/LuaTable.h"

namespace engine {

class ScriptSource;

/// The native modules that are linked in.
enum class LuaModule {
    Struct,
    Lpeg,
    Socket,  ///< "socket.core" and "mime.core", which load on their first `require`.
    Cjson,   ///< "cjson" and "cjson.safe".
};

/// One Lua world. Whatever runs a script throws a `LuaError` when that fails. Once closed, a state runs nothing and
/// finds nothing. Main thread only. docs/scripting.md describes what scripts see.
class LuaState : public std::enable_shared_from_this<LuaState> {
public:
    /// Opens the standard libraries. Lua's default search paths move to the end of the source's.
    static std::shared_ptr<LuaState> Create(std::shared_ptr<ScriptSource> source);
    /// A state with all modules and classes, already started, that reads its scripts from files.
    static std::shared_ptr<LuaState> CreateReady();

    ~LuaState();

    void Open(LuaModule module);
    /// Opens a module from Lua's C path, and returns the number of its results. Throws when there is none.
    int OpenExternal(std::string_view name);
    /// Makes every registered class and enumeration a global table under its namespace.
    void BindClasses();
    /// Runs the base scripts.
    void Start();

    /// All references turn false at once. The memory goes at the end of the frame, so a script may close its own state.
    void Close();
    bool IsOpen() const { return m_vm != nullptr; }

    ScriptSource& Source() const { return *m_source; }

    /// Compiles a chunk of source text without running it. Errors and tracebacks call it `name`.
    LuaFunction Load(std::string_view code, std::string_view name = "chunk");
    /// A script's source compiled ahead, for a `ScriptSource` to answer as compiled, with its lines, and in the same
    /// bytes whenever the source is the same. A state that loads it gives it the name that it loads it under. Throws
    /// `LuaError` where the source does not compile, with `name` and the line.
    static std::string Compile(std::string_view code, std::string_view name);
    /// Both give the script's first result.
    LuaValue DoString(std::string_view code, std::string_view name = "chunk");
    LuaValue DoFile(std::string_view name);

    LuaTable Globals();
    /// A global by its name, which may have dots: "Network.onSockets". A miss is logged, and gives an empty reference.
    LuaFunction GetFunction(std::string_view name);
    LuaTable GetTable(std::string_view name);
    /// The same without the log, for any kind of value.
    LuaValue Find(std::string_view name);

    LuaTable NewTable(int arraySize = 0, int fieldCount = 0);
    /// A `Delegate` becomes a function.
    LuaValue ToLua(const LuaArgument& value);

    /// Forgets the Lua values of engine objects that have been destroyed.
    void CollectObjects();
    /// The engine objects that have a Lua value, and the handles that C++ holds.
    int ObjectCount() const;
    int ReferenceCount() const;
    /// Logs each handle that is made or given back.
    void SetReferenceLog(bool enabled);

    /// The `lua_State`, for native profilers. Null once closed.
    void* NativeHandle() const;

    /// For the frame loop.
    static void FreeClosedStates();

private:
    explicit LuaState(std::shared_ptr<ScriptSource> source);

    std::shared_ptr<ScriptSource> m_source;
    std::shared_ptr<script::Vm> m_vm;
};

}  // namespace engine
