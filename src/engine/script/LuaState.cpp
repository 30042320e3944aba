/*
 * Keeps one Lua world behind a pointer that goes null when the state closes; the members that need
 * the Vm test it, so calls on a closed state give empty results instead of failing. Most results
 * come through `Produce`, which lets a callback push one value on the Vm's side thread and turns
 * it into a reference. Scripts asked for by name, from C++ or from Lua, meet in `LoadScript`.
 * Closing only parks the Vm in a shared list, which `FreeClosedStates` empties later.
 */
#include "engine/script/LuaState.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/script/ScriptSource.h"
#include "engine/script/internal/Delegates.h"
#include "engine/script/internal/EmbeddedScripts.h"
#include "engine/script/internal/FastPaths.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/MathValues.h"
#include "engine/script/internal/StructModule.h"
#include "engine/script/internal/Views.h"
#include "engine/script/internal/Vm.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace engine {

using namespace script;

namespace {

/// Never destroyed: freeing a state runs finalisers, which have no place among static destructors.
std::vector<std::shared_ptr<Vm>>& ClosedStates() {
    static auto& states = *new std::vector<std::shared_ptr<Vm>>;
    return states;
}

/// Pushes the compiled script, or nothing when there is none. A source that lacks a base script gets the built-in one.
bool LoadScript(lua_State* L, ScriptSource& source, std::string_view name) {
    // The name with its extension serves both as the key of the built-in scripts and as the
    // chunk's name: "Engine/Base" and "Engine/Base.lua" both become "Engine/Base.lua".
    const std::string fileName = ScriptSource::WithExtension(name);
    // The source is asked first, so its own copy of a script hides the built-in one.
    // `kRuntimeScript` gets no built-in fallback: `OpenRuntime` runs that one itself.
    if (const auto script = source.ReadScript(name)) {
        if (script->isCompiled) {
            LoadCompiledChunk(L, script->code, fileName);
        } else {
            LoadChunk(L, script->code, fileName);
        }
    } else if (const auto embedded = FindEmbeddedScript(fileName); embedded && fileName != kRuntimeScript) {
        LoadChunk(L, *embedded, fileName);
    } else {
        return false;
    }
    return true;
}

// The number of results is the answer to Lua: 1 with the loaded chunk on the stack, 0 when there
// is no script or the Vm has no owner.
int LoadForScript(lua_State* L) {
    const LuaState* state = Vm::Of(L).Owner();
    return state && LoadScript(L, state->Source(), ToStringView(L, 1)) ? 1 : 0;
}

// The standard libraries come first, then the runtime script, whose single result is kept in
// `kRuntimeSlot` before the other parts open. `kRuntimeScript` has to be among the embedded
// scripts, as the lookup is dereferenced directly.
void OpenRuntime(lua_State* L) {
    luaL_openlibs(L);
    LoadChunk(L, *FindEmbeddedScript(kRuntimeScript), kRuntimeScript);
    ProtectedCall(L, 0, 1);
    PopToSlot(L, kRuntimeSlot);

    OpenInt64(L);
    Publish(L, "Engine.Int64");
    OpenMathValues(L);
    OpenFastPaths(L);
    OpenBoxes(L);
    OpenViews(L);
    OpenDelegates(L);
}

// Gives the runtime script the function that loads by name, and gets back one string of search
// patterns. "./?.lua;;/opt/?.lua" would add two patterns, as the empty part is dropped. They are
// appended, so the source's own patterns are tried first.
void InstallLoader(lua_State* L, ScriptSource& source) {
    const StackScope scope(L);
    lua_pushcfunction(L, CFunction<LoadForScript>);
    CallRuntime(L, "InstallLoader", 1, 1);
    // The view points into the string on top of the Lua stack, which has to stay there until the
    // split is done.
    for (std::string& pattern : Text::Split(ToStringView(L, -1), ';', Text::EmptyParts::Drop)) {
        source.AddSearchPath(std::move(pattern));
    }
}

/// Pops a value into one of the registry's tables of modules.
void StoreModule(lua_State* L, const char* table, const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, table);
    // `lua_setfield` takes its value from the top, so the table just pushed has to move below it.
    lua_insert(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// Calls `open` with the module's name, as `require` would, and files the result under "_LOADED". A
// later `require` then finds it there and searches nothing.
void OpenModule(lua_State* L, const char* name, lua_CFunction open) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    ProtectedCall(L, 1, 1);
    StoreModule(L, "_LOADED", name);
}

// Unlike `OpenModule`, this stores the function without calling it.
void PreloadModule(lua_State* L, const char* name, lua_CFunction open) {
    lua_pushcfunction(L, open);
    StoreModule(L, "_PRELOAD", name);
}

/// Runs `push`, and refers to what it leaves on top of the stack. Empty for a closed state.
template <class Reference, class Push>
Reference Produce(const std::shared_ptr<Vm>& owned, Push push) {
    Reference reference;
    if (Vm* vm = owned.get()) {
        lua_State* L = vm->SideThread();
        // Restores the stack after `Refer` has taken hold of the value, and also when `push`
        // throws. So `push` may leave other values below its result.
        const StackScope scope(L);
        push(L);
        vm->Refer(L, -1, reference);
    }
    return reference;
}

}  // namespace

// `m_source` is declared before `m_vm`, and is therefore set by the time the Vm receives `*this`.
LuaState::LuaState(std::shared_ptr<ScriptSource> source)
    : m_source(std::move(source)), m_vm(std::make_shared<Vm>(*this)) {}

LuaState::~LuaState() {
    Close();
}

std::shared_ptr<LuaState> LuaState::Create(std::shared_ptr<ScriptSource> source) {
    // Plain `new`, because `std::make_shared` cannot reach the private constructor.
    std::shared_ptr<LuaState> state(new LuaState(std::move(source)));
    OpenRuntime(state->m_vm->SideThread());
    InstallLoader(state->m_vm->SideThread(), state->Source());
    return state;
}

std::shared_ptr<LuaState> LuaState::CreateReady() {
    auto state = Create(std::make_shared<ScriptSource>());
    // Modules and classes go in before `Start`, so that the base scripts can already use them.
    for (const LuaModule module : {LuaModule::Struct, LuaModule::Lpeg, LuaModule::Socket, LuaModule::Cjson}) {
        state->Open(module);
    }
    state->BindClasses();
    state->Start();
    return state;
}

void LuaState::Open(LuaModule module) {
    if (!m_vm) {
        return;
    }
    lua_State* L = m_vm->SideThread();
    const StackScope scope(L);
    switch (module) {
        case LuaModule::Struct:
            return OpenModule(L, "struct", OpenStructModule);
        case LuaModule::Lpeg:
            return OpenModule(L, "lpeg", luaopen_lpeg);
        case LuaModule::Socket:
            PreloadModule(L, "socket.core", luaopen_socket_core);
            return PreloadModule(L, "mime.core", luaopen_mime_core);
        case LuaModule::Cjson:
            OpenModule(L, "cjson", luaopen_cjson);
            return OpenModule(L, "cjson.safe", luaopen_cjson_safe);
    }
}

// On a closed state the reference is empty, the conversion leaves its result alone, and the answer
// is 0.
int LuaState::OpenExternal(std::string_view name) {
    const auto open = [name](lua_State* L) {
        PushString(L, name);
        CallRuntime(L, "OpenExternal", 1, 1);
    };
    return Produce<LuaValue>(m_vm, open).As<int>();
}

void LuaState::BindClasses() {
    if (m_vm) {
        const StackScope scope(m_vm->SideThread());
        m_vm->Classes().PublishAll(m_vm->SideThread());
    }
}

// Takes the usual way through `LoadScript`, so a source that has its own "Engine/Base.lua"
// replaces a built-in one.
void LuaState::Start() {
    DoFile("Engine/Base");
}

void LuaState::Close() {
    if (m_vm) {
        m_vm->Close();
        // The move leaves `m_vm` null, which marks the state as closed and turns a second `Close`,
        // such as the destructor's, into nothing.
        ClosedStates().push_back(std::move(m_vm));
    }
}

// Takes the whole list before the loop, so that a state closed meanwhile lands in a fresh list and
// cannot disturb the iteration. It waits for the next call.
void LuaState::FreeClosedStates() {
    // A finaliser may close another state.
    for (std::shared_ptr<Vm>& vm : std::exchange(ClosedStates(), {})) {
        // A Vm that still runs a script cannot be freed beneath it, and goes back on the list.
        // With A running and B idle, this call frees B and a later one tries A again.
        if (vm->IsRunning()) {
            ClosedStates().push_back(std::move(vm));
        } else {
            vm->Free();
        }
    }
}

LuaFunction LuaState::Load(std::string_view code, std::string_view name) {
    return Produce<LuaFunction>(m_vm, [&](lua_State* L) { LoadChunk(L, code, name); });
}

std::string LuaState::Compile(std::string_view code, std::string_view name) {
    return CompileChunk(code, name);
}

// A chunk that does not compile throws from `Load`, before any of it has run.
LuaValue LuaState::DoString(std::string_view code, std::string_view name) {
    return Load(code, name).Call<LuaValue>();
}

// The chunk runs only after `Produce` has returned and its stack scope has ended. On a closed
// state the lambda is not called, so even a missing script raises nothing.
LuaValue LuaState::DoFile(std::string_view name) {
    const auto load = [&](lua_State* L) {
        if (!LoadScript(L, *m_source, name)) {
            throw LuaError("cannot open {}", name);
        }
    };
    return Produce<LuaFunction>(m_vm, load).Call<LuaValue>();
}

LuaTable LuaState::Globals() {
    return Produce<LuaTable>(m_vm, [](lua_State* L) { lua_pushvalue(L, LUA_GLOBALSINDEX); });
}

LuaValue LuaState::Find(std::string_view name) {
    return Produce<LuaValue>(m_vm, [name](lua_State* L) {
        PushString(L, name);
        // A plain name is looked up directly in the globals; only a dotted one needs the runtime
        // script's `Find`.
        if (name.find('.') == std::string_view::npos) {
            GetTableValue(L, LUA_GLOBALSINDEX);
        } else {
            CallRuntime(L, "Find", 1, 1);
        }
    });
}

// A global of another kind counts as missing too: `TryAs` gives nothing, and `value_or(nullptr)`
// makes that an empty reference. A closed state misses every name, so its misses stay out of the
// log.
LuaFunction LuaState::GetFunction(std::string_view name) {
    const LuaFunction function = Find(name).TryAs<LuaFunction>().value_or(nullptr);
    if (!function && m_vm) {
        Log::Info(fmt::format("Lua function {} does not exist", name));
    }
    return function;
}

// Works like `GetFunction`, but logs a miss as a warning.
LuaTable LuaState::GetTable(std::string_view name) {
    const LuaTable table = Find(name).TryAs<LuaTable>().value_or(nullptr);
    if (!table && m_vm) {
        Log::Warning(fmt::format("Lua table {} does not exist", name));
    }
    return table;
}

// The sizes only reserve room, so a poor guess does no harm. Negative ones count as 0: (-1, 4)
// reserves four fields and no array part.
LuaTable LuaState::NewTable(int arraySize, int fieldCount) {
    return Produce<LuaTable>(
        m_vm, [=](lua_State* L) { lua_createtable(L, std::max(arraySize, 0), std::max(fieldCount, 0)); });
}

LuaValue LuaState::ToLua(const LuaArgument& value) {
    return Produce<LuaValue>(m_vm, [&](lua_State* L) {
        // The Lua value outlives this call, so an address lent here does not expire with the
        // lender. What it points to must last as long as Lua may use it.
        Lender lender(Lender::Term::Forever);
        Push(L, value, lender);
    });
}

void LuaState::CollectObjects() {
    if (m_vm) {
        ForgetDestroyedObjects(m_vm->SideThread());
    }
}

// May include objects that are already destroyed, until `CollectObjects` drops them.
int LuaState::ObjectCount() const {
    return m_vm ? CountObjects(m_vm->SideThread()) : 0;
}

int LuaState::ReferenceCount() const {
    return m_vm ? m_vm->ReferenceCount() : 0;
}

void LuaState::SetReferenceLog(bool enabled) {
    if (m_vm) {
        m_vm->SetReferenceLog(enabled);
    }
}

// Hands out the main thread, while the members above work on the side thread.
void* LuaState::NativeHandle() const {
    return m_vm ? m_vm->MainThread() : nullptr;
}

}  // namespace engine
