#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {
class Class;
class LuaState;
}  // namespace engine

namespace MorwenKit::Profiler {

/// A probe for one Lua binding layer: the classes that mark it, how its main Lua VM state is found, and the file of its
/// native library. `Init` finds the one in use and has the native plug-in attach to its library. Main thread only.
class LuaFramework {
    BRASK_CLASS(LuaFramework)

public:
    virtual ~LuaFramework() = default;

    /// The probe that was detected and whose library the plug-in took; null until then. Set once a process.
    static const std::shared_ptr<LuaFramework>& Current() { return s_current; }
    /// One of each probe, in the order they are tried.
    static const std::vector<std::shared_ptr<LuaFramework>>& All();

    /// Detects the binding layer, unless one has been already.
    static void Init();
    static std::string GetDllPath(const LuaFramework& probe);

    /// The main Lua VM's `lua_State`; null when the state or its pointer cannot be found.
    void* L() const;
    /// "MorwenKit.Profiler.HostLuaFramework"
    virtual std::string ClassName() const = 0;

    /// Looks up the layer's state class and the fields that lead to the VM's pointer. Throws where that is not done.
    virtual void InitStateType() = 0;
    /// All must name a class for the probe to match.
    virtual std::vector<std::string> GetFrameworkIdTypeNames() const = 0;
    virtual std::string GetDllName() const = 0;

protected:
    const engine::Class* m_luaStateType = nullptr;
    /// The state class's process-wide field that holds the main state.
    std::function<std::shared_ptr<engine::LuaState>()> m_mainStateField;
    /// The state's field that holds the VM's pointer.
    std::function<void*(const engine::LuaState&)> m_statePtrField;

private:
    static inline std::shared_ptr<LuaFramework> s_current;
};

/// The binding layer that hosts the game's scripts: the host `LuaScriptMgr`, whose instance holds the main state.
class HostLuaFramework : public LuaFramework {
    BRASK_CLASS(HostLuaFramework, LuaFramework)

public:
    std::string ClassName() const override;
    void InitStateType() override;
    std::vector<std::string> GetFrameworkIdTypeNames() const override;
    std::string GetDllName() const override;
};

/// Layers that other games bind with. Their state is not looked up here.
class StateLuaFramework : public LuaFramework {
    BRASK_CLASS(StateLuaFramework, LuaFramework)

public:
    std::string ClassName() const override;
    void InitStateType() override;
    std::vector<std::string> GetFrameworkIdTypeNames() const override;
    std::string GetDllName() const override;
};

class EnvLuaFramework : public LuaFramework {
    BRASK_CLASS(EnvLuaFramework, LuaFramework)

public:
    std::string ClassName() const override;
    void InitStateType() override;
    std::vector<std::string> GetFrameworkIdTypeNames() const override;
    std::string GetDllName() const override;
};

/// Marked by the same host class as `HostLuaFramework`, so it is never reached while that one matches.
class LegacyLuaFramework : public LuaFramework {
    BRASK_CLASS(LegacyLuaFramework, LuaFramework)

public:
    std::string ClassName() const override;
    void InitStateType() override;
    std::vector<std::string> GetFrameworkIdTypeNames() const override;
    std::string GetDllName() const override;
};

}  // namespace MorwenKit::Profiler
