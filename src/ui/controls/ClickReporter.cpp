#include "ui/controls/ClickReporter.h"

#include "engine/base/Format.h"
#include "platform/NexoraManager.h"

namespace BraskEngine {

using namespace engine;

void ClickReporter::SetOwner(const LuaTable& owner) {
    _funcNameDict.clear();
    _luaDictTable = owner.Get("___class").TryAs<LuaTable>().value_or(LuaTable());
}

void ClickReporter::Report(const LuaTable& owner, const LuaFunction& handler) {
    if (!owner || !_luaDictTable || !NexoraManager::Instance().ReportClickBehavior) {
        return;
    }
    if (!_funcNameDict.contains(handler)) {
        std::string text = TextFor(owner, handler);
        // A key keeps its function alive, and a replaced function must be let go.
        _funcNameDict = {{handler, std::move(text)}};
    }
    if (const std::string text = _funcNameDict[handler]; !text.empty()) {
        NexoraManager::Instance().Report(ReportEvent::Behavior, {}, text);
    }
}

std::string ClickReporter::TextFor(const LuaTable& owner, const LuaFunction& handler) const {
    for (const auto& [key, value] : _luaDictTable.Pairs()) {
        if (value.Kind() == LuaKind::Function && value.As<LuaFunction>() == handler) {
            const LuaValue className = owner.Get("___className");
            return Format("：按钮点击：{0}.{1}", className ? className.ToString() : "", key.ToString());
        }
    }
    return {};
}

}  // namespace BraskEngine
