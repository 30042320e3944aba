/*
 * Copies the scripts' face bone control table into the config store: Load fetches the table
 * through a Lua function and hands each row to ReadRow, which checks the columns before
 * ParsOneData parses them.
 */
#include "customise/KneadFaceConfigLoader.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/Debugger.h"
#include "customise/KneadFaceConfigManager.h"
#include "engine/base/Heap.h"
#include "engine/base/Text.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;

namespace {

constexpr std::string_view kTableName = "faceBoneCtlTable";

// Numbers are not turned into text here: a name or records column of another Lua kind counts as
// missing.
std::optional<std::string> TextOf(const LuaValue& value) {
    return value.Kind() == LuaKind::String ? std::optional(value.As<std::string>()) : std::nullopt;
}

void ReadRow(const LuaTable& row) {
    // The body may be a number or numeric text, since it is parsed from its text form; a value
    // that does not parse is filed under body 0.
    const int body = Text::TryParse<int>(row.Get<LuaValue>(2).ToString()).value_or(0);
    const std::optional<std::string> name = TextOf(row.Get<LuaValue>(3));
    const std::optional<std::string> records = TextOf(row.Get<LuaValue>(4));
    if (!name || !records) {
        Debugger::LogError("{0}: a row of body {1} without a control point name or records is left out", kTableName,
                           body);
        return;
    }
    KneadFaceConfigManager::instance().ParsOneData(body, *name, *records);
}

}  // namespace

void KneadFaceConfigLoader::Load() {
    const int64_t before = HeapInUse();
    const LuaFunction getTable = BraskClient::LuaScriptMgr::FindFunction("TableManager", "callGetTable");
    // A missing Lua function gives an empty table handle, so both failures end in the one check
    // below.
    const LuaTable table = getTable ? getTable.Call<LuaTable>(kTableName) : LuaTable();
    if (!table) {
        Debugger::LogError(" KneadFaceConfigLoader callGetTable return null");
        return;
    }
    for (const auto& [key, value] : table.Pairs()) {
        // Entries that are not tables are skipped without a message.
        if (value.Kind() == LuaKind::Table) {
            ReadRow(value.As<LuaTable>());
        }
    }
    Debugger::LogError("kneadFace config memory {0}", HeapInUse() - before);
}

void KneadFaceConfigLoader::Describe(ClassBuilder<KneadFaceConfigLoader>& type) {
    type.Method("Load", &KneadFaceConfigLoader::Load, Scripted);
}
