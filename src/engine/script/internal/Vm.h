#pragma once

#include <memory>
#include <unordered_map>

#include "engine/script/LuaReference.h"
#include "engine/script/internal/ClassBinder.h"
#include "engine/script/internal/LuaApi.h"

namespace engine::script {

/// The one counted handle of a Lua value.
struct Anchor {
    std::shared_ptr<Vm> vm;
    int slot = LUA_NOREF;  ///< In the registry.
    int holders = 0;
    const void* address = nullptr;  ///< Null for numbers and booleans.
};

/// One holder of an anchor, shared by the copies of a reference.
struct Hold {
    explicit Hold(std::shared_ptr<Anchor> held) : anchor(std::move(held)) { ++anchor->holders; }
    ~Hold() { LetGo(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    void LetGo();

    const std::shared_ptr<Anchor> anchor;
    bool hasLetGo = false;
};

[[noreturn]] void ThrowErrorOnTop(lua_State* L);

/// The inside of a `LuaState`. It outlives that, for as long as a script still runs or a reference still points here.
class Vm : public std::enable_shared_from_this<Vm> {
public:
    /// Marks one call into Lua as in progress.
    class Frame {
    public:
        /// `callee` is only a name for `IsCalling`: the script may let go of it.
        Frame(Vm& vm, const Anchor* callee)
            : m_vm(vm), m_callee(callee), m_outer(vm.m_frame), m_depth(m_outer ? m_outer->m_depth + 1 : 1) {
            if (m_depth > kMaxCallDepth) [[unlikely]] {
                ThrowTooDeep();
            }
            if (s_fastCalls > 0) [[unlikely]] {
                ThrowInFastCall();
            }
            vm.m_frame = this;
        }
        ~Frame() { m_vm.m_frame = m_outer; }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        bool IsOutermost() const { return m_outer == nullptr; }

    private:
        friend class Vm;

        Vm& m_vm;
        const Anchor* m_callee;
        const Frame* m_outer;
        int m_depth;
    };

    /// Marks a fast path's C++ as running (FastPaths.h). No state may run Lua meanwhile: the compiled code that called
    /// it has not written its own state back, and a collection would not see what it holds.
    class FastCall {
    public:
        FastCall() { ++s_fastCalls; }
        ~FastCall() { --s_fastCalls; }
        FastCall(const FastCall&) = delete;
        FastCall& operator=(const FastCall&) = delete;
    };

    explicit Vm(LuaState& owner);
    ~Vm() { Free(); }

    static Vm& Of(lua_State* L) { return *static_cast<Vm*>(lua_getexdata(L)); }

    /// Functions are called on this thread. While none runs, its stack holds the traceback handler and nothing else,
    /// which makes the common call from C++ cheap.
    lua_State* MainThread() const { return m_mainThread; }
    /// For all other work from C++.
    lua_State* SideThread() const { return m_sideThread; }
    /// Null once closed.
    LuaState* Owner() const { return m_owner; }
    ClassBinder& Classes() { return m_classes; }

    void Close() { m_owner = nullptr; }
    /// Only once closed, and while no script runs.
    void Free();

    /// Null unless the reference tests true.
    static const Anchor* AnchorOf(const LuaReference& reference) {
        const Anchor* anchor = reference.m_hold ? reference.m_hold->anchor.get() : nullptr;
        return anchor && anchor->holders > 0 && anchor->vm->m_owner ? anchor : nullptr;
    }

    /// Makes `reference` a new holder of the value at `index`; empty for nil.
    void Refer(lua_State* L, int index, LuaReference& reference);
    /// Pushes nil for one that tests false. Throws for one of another state.
    void PushReference(lua_State* L, const LuaReference& reference) const;
    void GiveBack(Anchor& anchor);
    int ReferenceCount() const { return m_referenceCount; }
    void SetReferenceLog(bool enabled) { m_logsReferences = enabled; }

    bool IsCalling(const Anchor& callee) const;
    bool IsRunning() const { return m_frame != nullptr; }

private:
    /// Lua limits only its own stack, which a recursion through bound calls does not fill before the native one.
    static constexpr int kMaxCallDepth = 200;

    [[noreturn]] static void ThrowTooDeep();
    [[noreturn]] static void ThrowInFastCall();

    static inline int s_fastCalls = 0;
    std::shared_ptr<Anchor> AnchorFor(lua_State* L, int index);

    lua_State* m_mainThread;
    lua_State* m_sideThread = nullptr;
    LuaState* m_owner;
    const Frame* m_frame = nullptr;
    ClassBinder m_classes;
    std::unordered_map<const void*, std::weak_ptr<Anchor>> m_anchors;
    int m_referenceCount = 0;
    bool m_logsReferences = false;
};

// These never raise a Lua error: they throw.

/// Like `lua_call`.
void ProtectedCall(lua_State* L, int argumentCount, int resultCount);
/// Calls a function of Runtime.lua with the values on top of the stack.
void CallRuntime(lua_State* L, const char* name, int argumentCount, int resultCount);
/// Like `lua_gettable`, for a table at an absolute index.
void GetTableValue(lua_State* L, int table);
/// Like `luaL_loadbuffer`, for source text only: compiled code is refused, as nothing vouches for it.
void LoadChunk(lua_State* L, std::string_view code, std::string_view name);
/// Loads code compiled by `CompileChunk`, from a source that was checked as its scripts are. It takes `name`.
void LoadCompiledChunk(lua_State* L, std::string_view bytecode, std::string_view name);
/// The source's code compiled, with its lines, in the same bytes for the same source. Throws `LuaError` for a fault.
std::string CompileChunk(std::string_view code, std::string_view name);
/// Pushes the table that holds a global of that name, which may have dots, and makes the namespaces that are missing.
void PushScope(lua_State* L, std::string_view fullName);
/// Pops a value, and stores it under a global name that may have dots.
void Publish(lua_State* L, std::string_view fullName);

}  // namespace engine::script
