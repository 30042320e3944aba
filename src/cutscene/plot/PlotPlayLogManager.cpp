/*
 * Keeps one log of started and one of finished plug-ins, and passes requests to play, stop or list
 * on to registered Lua functions. All state is static, so every caller shares it. A Lua module has
 * to fill in the functions and LuaSelf first; until then the requests do nothing and GetPlotJson
 * returns no value. Changes to the logs end with CallFun, whose listener can then query the new
 * state.
 */
#include "cutscene/plot/PlotPlayLogManager.h"

#include <algorithm>

using namespace engine;

namespace PlotEditor {

namespace {

/// What a no-wait play passes as its sixth argument.
constexpr double kNoWait = 4000000.0;

// Missing levels are created and existing ones kept. Adding "x" twice to run "a" of plot 7 gives
// {"x", "x"} there.
void Append(PlotPlayLogManager::PlotLog& log, int plotId, const std::string& playGuid, const std::string& pluginId) {
    log.try_emplace(plotId).first->second.try_emplace(playGuid).first->second.push_back(pluginId);
    PlotPlayLogManager::CallFun();
}

// Looks up with find at both levels, because creating entries here would make IsPlayId true for a
// plot that was merely asked about.
bool Holds(const PlotPlayLogManager::PlotLog& log, int plotId, const std::string& playGuid,
           const std::string& pluginId) {
    const auto plot = log.find(plotId);
    if (plot == log.end()) {
        return false;
    }
    const auto run = plot->second.find(playGuid);
    return run != plot->second.end() && std::ranges::find(run->second, pluginId) != run->second.end();
}

void Forget(PlotPlayLogManager::PlotLog& log, int plotId, const std::string& playGuid) {
    const auto plot = log.find(plotId);
    if (plot == log.end()) {
        return;
    }
    plot->second.erase(playGuid);
    // A plot goes with its last run, since IsPlayId tests just the plot's key. With runs "a" and
    // "b", forgetting "a" keeps the plot and forgetting "b" erases it.
    if (plot->second.empty()) {
        log.erase(plot);
    }
}

}  // namespace

PlotPlayLogManager::OnEvent PlotPlayLogManager::MakeOnEvent(const LuaFunction& function, const LuaTable& self) {
    // The function and table are captured by value, so the callback does not depend on the
    // caller's arguments staying alive.
    return [function, self] {
        if (self) {
            function.Call(self);
        } else {
            function.Call();
        }
    };
}

PlotPlayLogManager::GetPlotIdFun PlotPlayLogManager::MakeGetPlotIdFun(const LuaFunction& function,
                                                                      const LuaTable& self) {
    return [function, self](int plotId) {
        return self ? function.Call<std::string>(self, plotId) : function.Call<std::string>(plotId);
    };
}

void PlotPlayLogManager::PlayPlot(int plotId, const std::string& json, int npcId, const LuaValue& jumpId, bool noWait) {
    if (!PlotPlayManagerFun) {
        return;
    }
    // A waiting play leaves the sixth argument out, which a Lua function sees as nil.
    if (noWait) {
        PlotPlayManagerFun.Call(LuaSelf, plotId, json, npcId, jumpId, kNoWait);
    } else {
        PlotPlayManagerFun.Call(LuaSelf, plotId, json, npcId, jumpId);
    }
}

std::optional<std::string> PlotPlayLogManager::GetPlotJson(int plotId) {
    // No value means that no callback is registered, which differs from a callback that returns an
    // empty text.
    if (!GetPlotId) {
        return std::nullopt;
    }
    return GetPlotId(plotId);
}

void PlotPlayLogManager::AddPlugin(int plotId, const std::string& playGuid, const std::string& pluginId) {
    Append(playPlotData, plotId, playGuid, pluginId);
}

void PlotPlayLogManager::removePlugin(int plotId, const std::string& playGuid, const std::string& pluginId) {
    // The entry in the started log stays, so IsPlugin remains true for a finished plug-in while
    // IsPluginOver becomes true as well.
    Append(playPlotDataOver, plotId, playGuid, pluginId);
}

void PlotPlayLogManager::removePlay(int plotId, const std::string& playGuid) {
    // An unknown plot causes no callback. A known plot does, even if the run is not in it.
    if (!playPlotData.contains(plotId)) {
        return;
    }
    Forget(playPlotData, plotId, playGuid);
    Forget(playPlotDataOver, plotId, playGuid);
    CallFun();
}

bool PlotPlayLogManager::IsPlayGuid(int plotId, const std::string& playGuid) {
    const auto plot = playPlotData.find(plotId);
    // An empty run id is never reported as playing, even if one was logged.
    return plot != playPlotData.end() && !playGuid.empty() && plot->second.contains(playGuid);
}

bool PlotPlayLogManager::IsPlayId(int plotId) {
    return playPlotData.contains(plotId);
}

std::vector<std::string> PlotPlayLogManager::GetPlayId(int plotId) {
    // The list is never empty: an unknown plot yields just the empty text.
    std::vector<std::string> ids = {""};
    if (const auto plot = playPlotData.find(plotId); plot != playPlotData.end()) {
        for (const auto& [run, plugins] : plot->second) {
            ids.push_back(run);
        }
    }
    return ids;
}

bool PlotPlayLogManager::IsPlugin(int plotId, const std::string& playGuid, const std::string& pluginId) {
    return Holds(playPlotData, plotId, playGuid, pluginId);
}

bool PlotPlayLogManager::IsPluginOver(int plotId, const std::string& playGuid, const std::string& pluginId) {
    return Holds(playPlotDataOver, plotId, playGuid, pluginId);
}

// Only passes the request on. The logs keep the run until removePlay is called.
void PlotPlayLogManager::ClosePlot(const std::string& playGuid) {
    if (PlotPlayStop) {
        PlotPlayStop.Call(LuaSelf, playGuid);
    }
}

void PlotPlayLogManager::PluginInfo(const std::string& playGuid) {
    if (ShowPluginList) {
        ShowPluginList.Call(LuaSelf, playGuid);
    }
}

void PlotPlayLogManager::Describe(ClassBuilder<PlotPlayLogManager>& type) {
    using Self = PlotPlayLogManager;
    // Scripts see the two Make functions under the names of the delegate types they build, with
    // the table optional. PlayPlot may be called without jumpId and noWait, which become null and
    // false. The logs themselves are not registered, so scripts reach them through the methods.
    type.Field("CallFun", &CallFun, Scripted)
        .Field("PlotPlayManagerFun", &PlotPlayManagerFun, Scripted)
        .Field("LuaSelf", &LuaSelf, Scripted)
        .Field("PlotPlayStop", &PlotPlayStop, Scripted)
        .Field("ShowPluginList", &ShowPluginList, Scripted)
        .Field("GetPlotId", &GetPlotId, Scripted)
        .Method("OnEvent", &Self::MakeOnEvent, Scripted)
        .Defaults({nullptr})
        .Method("GetPlotIdFun", &Self::MakeGetPlotIdFun, Scripted)
        .Defaults({nullptr})
        .Method("AddPlugin", &Self::AddPlugin, Scripted)
        .Method("IsPlayGuid", &Self::IsPlayGuid, Scripted)
        .Method("removePlugin", &Self::removePlugin, Scripted)
        .Method("removePlay", &Self::removePlay, Scripted)
        .Method("PlayPlot", &Self::PlayPlot, Scripted)
        .Defaults({nullptr, false})
        .Method("GetPlotJson", &Self::GetPlotJson, Scripted)
        .Method("IsPlayId", &Self::IsPlayId, ByName)
        .Method("GetPlayId", &Self::GetPlayId, ByName)
        .Method("IsPlugin", &Self::IsPlugin, ByName)
        .Method("IsPluginOver", &Self::IsPluginOver, ByName)
        .Method("ClosePlot", &Self::ClosePlot, ByName)
        .Method("PluginInfo", &Self::PluginInfo, ByName);
}

}  // namespace PlotEditor
