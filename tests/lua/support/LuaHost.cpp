/*
 * Builds a running Lua host for tests and rebuilds it on demand. The constructor makes sure that
 * an application is configured, creates a root object that survives scene loads, and starts the
 * manager; the root's looper then drives the state. Script helpers are loaded into each new state,
 * followed by the test's own entry code. Recorded functions append text to a global list, which
 * C++ takes and empties.
 */
#include "tests/lua/support/LuaHost.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/script/LuaLooper.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaBehaviourCreator.h"
#include "lua/LuaLoader.h"
#include "lua/LuaRefUpdater.h"

namespace test {

using namespace BraskClient;
using namespace engine;

namespace {

// Note counts its arguments with select, so nils in the middle or at the end are kept, and turns
// each into text because table.concat rejects nil. For a name such as A.b.c, Record creates A and
// A.b if needed and puts the noting function at c.
constexpr std::string_view kPrelude = R"lua(
    function createLuaBehaviour(className, component)
        local class = _G[className]
        return class and setmetatable({___className = className, ___class = class, component = component}, {__index = class})
    end

    local function show(value)
        if type(value) == "table" and not (getmetatable(value) or {}).__tostring then
            return tostring(value.name or value.___className or "table")
        end
        return Engine.IsAlive(value) and value.name or tostring(value)
    end

    NotedCalls = {}
    function Note(name, ...)
        local shown = {}
        for index = 1, select("#", ...) do
            shown[index] = show((select(index, ...)))
        end
        NotedCalls[#NotedCalls + 1] = name .. "(" .. table.concat(shown, ", ") .. ")"
    end

    function Record(name)
        local scope = _G
        for part in name:gmatch("([^.]+)%.") do
            scope[part] = scope[part] or {}
            scope = scope[part]
        end
        scope[name:match("[^.]+$")] = function(...) Note(name, ...) end
    end)lua";

// Asking for the path throws while no application is configured, which counts as a no.
bool IsApplicationConfigured() {
    try {
        return Files::IsFolder(Application::PersistentDataPath());
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

// The snippets base starts without a state, as none exists yet; StartHost fills it in.
LuaHost::LuaHost(std::string entry) : LuaSnippets(nullptr), m_entry(std::move(entry)) {
    if (!IsApplicationConfigured()) {
        m_application.emplace();
    }
    m_root = GameObject::Create("LuaHost");
    DontDestroyOnLoad(m_root);
    m_root->AddComponent<LuaRefUpdater>();
    StartHost();
}

LuaHost::~LuaHost() {
    // The components use the manager's state, so they go first, and closed states are freed last.
    DestroyImmediate(m_root);
    LuaBehaviour::LuaBehaviourCreator = nullptr;
    m_manager = nullptr;
    LuaState::FreeClosedStates();
}

void LuaHost::Replace() {
    DestroyImmediate(m_root->GetComponent<LuaLooper>());
    // Reset before StartHost, because an assignment there would construct the new manager while
    // the old one still lived.
    m_manager = nullptr;
    StartHost();
}

void LuaHost::StartHost() {
    m_manager = std::make_unique<LuaScriptMgr>();
    m_manager->Loader().GetLuasFile();
    m_manager->Start();
    m_root->AddComponent<LuaLooper>()->SetState(m_manager->lua());
    // Assigns only the base part, so that Run and Eval reach the new state.
    static_cast<LuaSnippets&>(*this) = LuaSnippets(m_manager->lua());
    Run(kPrelude);
    Run(m_entry);
    LuaBehaviour::LuaBehaviourCreator = std::make_shared<LuaBehaviourCreator>(m_manager->lua());
}

void LuaHost::AddScript(std::string_view name, std::string_view code) const {
    const std::string path = Concat(LuaScriptMgr::BraskLuaPath, name);
    Files::Write(LuaLoader::basePath + path, code);
    // StartHost listed the script files before this one was written, so its path is added by hand.
    m_manager->Loader().AddLuaFileSet(path);
}

void LuaHost::Record(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
        Lua().GetFunction("Record").Call(name);
    }
}

std::vector<std::string> LuaHost::TakeCalls() const {
    // Note looks the list up by its global name at each call, so later calls land in the new
    // table.
    return Run("local calls = NotedCalls; NotedCalls = {}; return calls").As<std::vector<std::string>>();
}

}  // namespace test
