#include "lua/LuaAllFileLoader.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "lua/LuaScriptMgr.h"

namespace BraskClient {

using namespace engine;

void LuaAllFileLoader::Start() {
    m_timer.SetLimitTime(m_maxMinSec);
    FindRequire();
}

void LuaAllFileLoader::LateUpdate() {
    if (m_isLoaded || !FindRequire()) {
        return;
    }
    m_timer.Reset();
    if (!m_nameList) {
        const std::vector<std::string> lines =
            Text::SplitLines(Files::ReadText(Define::UserDataPath() + "/AllLua.txt"));
        m_nameList.emplace(lines.begin(), lines.end());
    }
    Debugger::Log(Concat("AllAssetNames ", m_nameList->size()));
    RequireWithinBudget(*m_nameList);
    Debugger::Log(Concat("Load finish ", m_nameList->size(), " passtime:", m_timer.GetTime()));
    m_isLoaded = m_nameList->empty();
}

bool LuaAllFileLoader::FindRequire() {
    if (!m_requireFunc) {
        m_requireFunc = LuaScriptMgr::FindFunction({}, "require");
    }
    return static_cast<bool>(m_requireFunc);
}

void LuaAllFileLoader::RequireWithinBudget(std::deque<std::string>& names) {
    while (!names.empty()) {
        // Taken off first, so that a module that fails is not tried again.
        const std::string name = std::move(names.front());
        names.pop_front();
        m_requireFunc.Call(name);
        if (m_timer.TimeOut()) {
            return;
        }
    }
}

void LuaAllFileLoader::Describe(ClassBuilder<LuaAllFileLoader>& type) {
    type.Field("m_maxMinSec", &LuaAllFileLoader::m_maxMinSec, Saved);
}

}  // namespace BraskClient
