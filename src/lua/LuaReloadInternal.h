#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace BraskClient {

/// What an outside reload tool needs to push changed scripts into the running state.
class IInternal {
public:
    virtual ~IInternal() = default;

    virtual bool IsLuaStarted() = 0;
    /// Runs the script that does the reloading. Throws when it cannot be read or run.
    virtual void Inject() = 0;
    /// Calls `tableName.funcName(luaFolder, modifys, luaVersion)`, where `modifys` lists the changed files.
    virtual void ToReload(const std::string& tableName, const std::string& funcName, const std::string& luaFolder,
                          const std::vector<std::string>& modifys, const std::string& luaVersion) = 0;
};

/// Serves the reload tool from the current host. The tool finds it as a described class, and calls it by name.
class LuaReloadInternal : public IInternal {
    BRASK_CLASS(LuaReloadInternal)

public:
    bool IsLuaStarted() override;
    void Inject() override;
    void ToReload(const std::string& tableName, const std::string& funcName, const std::string& luaFolder,
                  const std::vector<std::string>& modifys, const std::string& luaVersion) override;
};

/// Marks a scene for the reload tool.
class AutoReload : public engine::Component {
    BRASK_CLASS(AutoReload, engine::Component)
};

}  // namespace BraskClient
