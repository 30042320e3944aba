/*
 * Keeps parsed skills by number and fills that cache from Base64 text, raw bytes or a Lua table.
 * The ways in narrow to one path: text is decoded to bytes, the bytes are parsed by the shared
 * reader, and the result is added under its own "number" entry. Separately, a scene component
 * copies its limits into the object pool and the start queue setting when it wakes.
 */
#include "skill/format/ConfigCacheManager.h"

#include "core/Debugger.h"
#include "engine/base/Base64.h"
#include "engine/base/Heap.h"
#include "engine/script/LuaTable.h"
#include "engine/script/LuaValue.h"
#include "lua/LuaScriptMgr.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

ConfigCacheManager& ConfigCacheManager::instance() {
    static auto& cache = *new ConfigCacheManager();
    return cache;
}

void ConfigCacheManager::AddBase64(const std::string& text) {
    if (text.empty()) {
        Debugger::LogError("ConfigCacheManager.AddBase64 错误");
        return;
    }
    AddByte(Base64::Decode(text));
}

// An empty text is logged and passed over, but a text that throws ends the loop; the skills added
// before it stay cached.
void ConfigCacheManager::AddBase64List(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        AddBase64(text);
    }
}

void ConfigCacheManager::AddByte(std::string_view bytes) {
    Add(ByteToConfigData::instance().GetSkillData(bytes));
}

// The skill must not be null. If 7 is already cached, a second skill 7 is dropped, so replacing
// one takes a Remove first. Skills without a "number" share the key 0.
void ConfigCacheManager::Add(std::shared_ptr<ConfigSkillData> skill) {
    const int number = skill->GetConfigFields("number").Get<int>();
    _dic.try_emplace(number, std::move(skill));
}

// The caller shares ownership, so a skill it holds outlives Remove and RemoveAll.
std::shared_ptr<ConfigSkillData> ConfigCacheManager::GetConfig(int skillId) const {
    const std::shared_ptr<ConfigSkillData>* skill = _dic.TryGet(skillId);
    if (!skill) {
        Debugger::LogError("技能不存在：id = " + std::to_string(skillId));
        return nullptr;
    }
    return *skill;
}

void SkillPlayConfigLoader::Load() {
    BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    LuaFunction getTable = host ? host->GetFunction("TableManager", "callGetTable") : LuaFunction();
    if (!getTable) {
        Debugger::Log(" SkillPlayConfigLoader callGetTable return null");
        return;
    }
    LuaTable table = getTable.Call<LuaTable>("skillPlayDataTable");
    // The function handle is let go before the first heap reading, which keeps it out of the
    // logged difference.
    getTable = {};
    const int64_t before = HeapInUse();
    ConfigCacheManager& cache = ConfigCacheManager::instance();
    for (auto& [key, row] : table.Pairs()) {
        if (row.Kind() != LuaKind::Table) {
            continue;
        }
        // Lua counts from 1, so 2 is the second column.
        const LuaValue text = row.As<LuaTable>().Get<LuaValue>(2);
        // A cell that is not a string becomes an empty text, so AddBase64 logs the row and the
        // loop goes on.
        cache.AddBase64(text.Kind() == LuaKind::String ? text.As<std::string>() : std::string());
    }
    table = {};
    Debugger::Log("Skill config memory " + std::to_string(HeapInUse() - before));
}

// The targets are shared by the whole program, so the component that wakes last sets the limits.
void SkillEditorDataInit::Awake() {
    Difference::Difference::SkillPlayerStartQueueFrameStartNumber = StartQueueFrameNum;
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    pool.MaxCount = GameObjectCacheNum;
    pool.RemoveNum = GameObjectCacheRemoveNum;
}

// Both AddBase64 forms are registered under one name, for a single text and for a list.
void ConfigCacheManager::Describe(ClassBuilder<ConfigCacheManager>& type) {
    type.Method("instance", &ConfigCacheManager::instance, Scripted)
        .Method("AddBase64", &ConfigCacheManager::AddBase64, Scripted)
        .Method("AddBase64", &ConfigCacheManager::AddBase64List, Scripted)
        .Method("IsCache", &ConfigCacheManager::IsCache, Scripted)
        .Method("Remove", &ConfigCacheManager::Remove, Scripted)
        .Method("RemoveAll", &ConfigCacheManager::RemoveAll, Scripted)
        .Method("GetConfig", &ConfigCacheManager::GetConfig, Scripted)
        .Method("Count", &ConfigCacheManager::Count, Scripted);
}

void SkillPlayConfigLoader::Describe(ClassBuilder<SkillPlayConfigLoader>& type) {
    type.Constructor<>().Method("Load", &SkillPlayConfigLoader::Load, Scripted);
}

// Awake copies these values once; a script that changes them later does not reach the pool.
void SkillEditorDataInit::Describe(ClassBuilder<SkillEditorDataInit>& type) {
    type.Field("GameObjectCacheNum", &SkillEditorDataInit::GameObjectCacheNum, Saved | Scripted)
        .Field("GameObjectCacheRemoveNum", &SkillEditorDataInit::GameObjectCacheRemoveNum, Saved | Scripted)
        .Field("StartQueueFrameNum", &SkillEditorDataInit::StartQueueFrameNum, Saved | Scripted);
}

}  // namespace SkillsEditor::Framework
