/*
 * Start passes the object and its saved ID to the script function LanguagesManager.ChangeTextGO;
 * the Describe functions make ID and Characters saved fields, while RainFall registers none.
 */
#include "boot/status/Markers.h"

#include "lua/LuaScriptMgr.h"

using namespace engine;

void LocalLanguages::Start() {
    BraskClient::LuaScriptMgr::FindFunction("LanguagesManager", "ChangeTextGO").Call(Handle(GetGameObject()), ID);
}

void LocalLanguages::Describe(ClassBuilder<LocalLanguages>& type) {
    type.Field("ID", &LocalLanguages::ID, Saved);
}

void SelectCharacterUI::Describe(ClassBuilder<SelectCharacterUI>& type) {
    type.Field("Characters", &SelectCharacterUI::Characters, Saved);
}

void BraskEngine::RainFall::Describe(ClassBuilder<RainFall>&) {}
