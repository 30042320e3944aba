#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "engine/script/LuaValue.h"

namespace PlotEditor {

/// Relays story plots between Lua modules: one registers its functions and table here, and any script can then ask
/// for a plot to be played. It also logs, for each plot and run, which plug-ins started and which finished, and tells
/// a registered callback after every change. Main thread only.
class PlotPlayLogManager {
    BRASK_CLASS(PlotPlayLogManager)

public:
    using OnEvent = engine::Action<>;
    using GetPlotIdFun = engine::Delegate<std::string(int)>;
    /// Plug-in ids by run id, by plot id; repeats kept.
    using PlotLog = engine::OrderedMap<int, engine::OrderedMap<std::string, std::vector<std::string>>>;

    static inline OnEvent CallFun;
    static inline engine::LuaFunction PlotPlayManagerFun;
    static inline engine::LuaTable LuaSelf;
    static inline engine::LuaFunction PlotPlayStop;
    static inline engine::LuaFunction ShowPluginList;
    static inline GetPlotIdFun GetPlotId;
    static inline PlotLog playPlotData;
    static inline PlotLog playPlotDataOver;

    /// A callback from a Lua function, given `self` first when it is set.
    static OnEvent MakeOnEvent(const engine::LuaFunction& function, const engine::LuaTable& self);
    static GetPlotIdFun MakeGetPlotIdFun(const engine::LuaFunction& function, const engine::LuaTable& self);

    static void PlayPlot(int plotId, const std::string& json, int npcId, const engine::LuaValue& jumpId, bool noWait);
    static std::optional<std::string> GetPlotJson(int plotId);
    static void AddPlugin(int plotId, const std::string& playGuid, const std::string& pluginId);
    /// Records the plug-in as finished; nothing is removed.
    static void removePlugin(int plotId, const std::string& playGuid, const std::string& pluginId);
    static void removePlay(int plotId, const std::string& playGuid);
    static bool IsPlayGuid(int plotId, const std::string& playGuid);
    static bool IsPlayId(int plotId);
    /// An empty text, then the plot's run ids in order.
    static std::vector<std::string> GetPlayId(int plotId);
    static bool IsPlugin(int plotId, const std::string& playGuid, const std::string& pluginId);
    static bool IsPluginOver(int plotId, const std::string& playGuid, const std::string& pluginId);
    static void ClosePlot(const std::string& playGuid);
    static void PluginInfo(const std::string& playGuid);
};

}  // namespace PlotEditor
