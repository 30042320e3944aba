/*
 * Holds editor view data in static members that all instances share and scripts can reach. Start
 * looks up a Lua drawing function once and stores it for others to call; nothing here draws.
 * UIPrefab records gather which templates refer to which.
 */
#include "devtools/debug/DrawSceneBloack.h"

#include "core/GameState.h"
#include "lua/LuaScriptMgr.h"

#include <algorithm>

namespace BraskClient {

using namespace engine;

void DrawSceneBloack::UIPrefab::AddRef(const std::string& source) {
    // Given the name "A", the sources "B", "B", "A" and "C" leave srcPrefabs as B, C and refCount
    // at 2. Changing either field without the other breaks that match.
    if (source == name || std::find(srcPrefabs.begin(), srcPrefabs.end(), source) != srcPrefabs.end()) {
        return;
    }
    srcPrefabs.push_back(source);
    ++refCount;
}

void DrawSceneBloack::Start() {
    const LuaScriptMgr* const lua = LuaScriptMgr::Instance();
    // The function is static, so once one instance has found it, later ones stop here. Lua must
    // already be up, as Start does not try again.
    if (drawSceneBlockLine || !GameState::GameManager || !lua || !lua->lua() || !startDrawLine) {
        return;
    }
    const LuaTable globals = lua->lua()->Globals();
    if (const LuaTable manager = globals.GetTable("SceneDataMgr")) {
        if (LuaFunction function = manager.GetFunction("drawSceneBlockLine")) {
            drawSceneBlockLine = std::move(function);
        }
    }
}

void DrawSceneBloack::OnDestroy() {
    // The dictionary is shared, so destroying one component empties it for every other.
    uiPrefabDic.clear();
}

void DrawSceneBloack::UIPrefab::Describe(ClassBuilder<UIPrefab>& type) {
    type.Field("name", &UIPrefab::name, Saved | Scripted)
        .Field("srcPrefabs", &UIPrefab::srcPrefabs, Saved | Scripted)
        .Field("refCount", &UIPrefab::refCount, Saved | Scripted)
        .Method("AddRef", &UIPrefab::AddRef, Scripted);
}

void DrawSceneBloack::Describe(ClassBuilder<DrawSceneBloack>& type) {
    // Only these two instance fields are saved. The constants go through getters, where the unary
    // plus turns each lambda into a plain function pointer.
    type.Field("startDrawLine", &DrawSceneBloack::startDrawLine, Saved | Scripted)
        .Field("LineColor", &DrawSceneBloack::LineColor, Saved | Scripted)
        .Property(
            "REMOVE_STR", +[] { return std::string(REMOVE_STR); }, Scripted)
        .Property(
            "mRemoveCount", +[] { return mRemoveCount; }, Scripted)
        .Property(
            "FILESIZE", +[] { return std::string(FILESIZE); }, Scripted)
        .Field("drawSceneBlockLine", &drawSceneBlockLine, Scripted)
        .Field("uiPrefabDic", &uiPrefabDic, Scripted)
        .Field("DirSizeDictionary", &DirSizeDictionary, Scripted)
        .Field("isShowSize", &isShowSize, Scripted)
        .Field("mColor", &mColor, Scripted)
        .Field("DirList", &DirList, Scripted);
}

}  // namespace BraskClient
