/*
 * Keeps the books of a table database for scripts, once for data tables and once for language
 * tables, with both sides sharing the code in Family. A side is sized with Init, then filled with
 * AddTable, then queried; before Init every number is out of range and throws. Queries check that
 * the table was registered with statements and log what is missing, but return an empty table
 * either way. InitDirs separately copies the database files into the data folders.
 */
#include "boot/tables/Sqlite.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int kCopyChunk = 5'242'880;
// Bounds the counts that scripts pass to Init, so that a wrong one throws instead of asking for a
// huge allocation.
constexpr int kMostEntries = 1 << 20;

template <class T>
T& Entry(std::vector<T>& entries, int number, std::string_view what) {
    if (number < 0 || number >= std::ssize(entries)) {
        throw Error("There is no {} {}: {} were announced.", what, number, entries.size());
    }
    return entries[number];
}

/// Scripts may write into the folders that they are told of, so each is there once asked for.
std::string MadeFolder(std::string folder) {
    Files::MakeFolders(folder);
    return folder;
}

void CopyDatabases(const Sqlite::Names& names, const std::string& packagedFolder, const std::string& folder) {
    const bool isAndroid = Application::Platform() == RuntimePlatform::Android;
    for (const std::string& name : names) {
        const std::string target = Files::JoinOutsideName(folder, name);
        // A file that is there and not empty is kept, even when the package holds a different one.
        // An empty one is removed and copied afresh.
        if (Files::IsFile(target) && Files::Size(target) > 0) {
            continue;
        }
        Files::Remove(target);
        Storage::CopyAssetsFile((isAndroid ? "" : Define::AppContentPath()) + packagedFolder + name, target,
                                kCopyChunk);
    }
}

}  // namespace

struct Sqlite::Family {
    void Init(int tableCount, int databaseCount) {
        if (tableCount < 0 || databaseCount < 0 || tableCount > kMostEntries || databaseCount > kMostEntries) {
            throw Error("There cannot be {} tables in {} databases.", tableCount, databaseCount);
        }
        // Until AddTable says otherwise, a table belongs to database 0. A second Init drops the
        // databases of its side together with their prepared tables.
        databaseOfTable.assign(tableCount, 0);
        databases.assign(databaseCount, std::nullopt);
    }

    /// Null when this is its first use, and it has no name.
    Sqlite* GetDB(int number, const std::string& fileName) {
        // The name matters only on first use; later calls find the entry filled and ignore it. The
        // pointer returned holds until Init or CloseDB reassigns the list.
        std::optional<Sqlite>& database = Entry(databases, number, "database");
        if (!database && fileName.empty()) {
            Debugger::LogError("第一次获取数据库，必须制定数据库文件名！");
            return nullptr;
        }
        if (!database) {
            // The result of opening is logged and nothing more: the entry stays filled even though
            // Sqlite::Open reports false.
            Open(database.emplace(), fileName);
        }
        return &*database;
    }

    void Open(const Sqlite& database, const std::string& fileName) const {
        // The address tells the two sides apart, so a further Family would be treated as the
        // language one.
        if (this == &s_data) {
            Log::Info(Concat("db.Open r=", database.Open(DBDir() + "/" + fileName)));
            return;
        }
        const std::string path = DBLanguageDir() + "/" + fileName;
        Log::Error("GetDBLanguage first " + fileName);
        Log::Info("GetDBLanguage.db.Open " + path);
        const bool isOpen = database.Open(path);
        Log::Info(Concat("GetDBLanguage.db.Open result ", isOpen));
        Log::Info(Concat("GetDBLanguage.Open r=", isOpen));
    }

    void AddTable(int table, int number, const std::string& fileName, const Names& statements) {
        Entry(databaseOfTable, table, "table") = number;
        Sqlite* database = GetDB(number, fileName);
        if (!database) {
            Debugger::LogError(" Sqlite GetDB  return null ");
        } else if (!statements.empty()) {
            // The statements themselves are not kept; the mark only records that there were some.
            database->m_preparedTables.insert(table);
        }
    }

    LuaTable Query(int table, int keyCount) {
        // Indexed by the number of keys, from 0 for the whole table to 3, so a query form with
        // more keys would need another entry.
        constexpr const char* kComplaints[] = {"缺少整表预编译语句，db：", "缺少单key预编译语句，db：",
                                               "缺少双key预编译语句，db：", "缺少三key预编译语句，db："};
        const int number = Entry(databaseOfTable, table, "table");
        // With no name to give, this finds a database only if AddTable has created it; otherwise
        // GetDB logs its own line first.
        const Sqlite* database = GetDB(number, "");
        if (!database || !database->m_preparedTables.contains(table)) {
            // The line names the data table's database, also for a language table; one beyond them names its own.
            const int shown = table < std::ssize(s_data.databaseOfTable) ? s_data.databaseOfTable[table] : number;
            Debugger::LogError(Concat(kComplaints[keyCount], shown, "，table：", table));
        }
        const LuaScriptMgr* host = LuaScriptMgr::Instance();
        return host ? host->lua()->NewTable() : LuaTable();
    }

    std::vector<int> databaseOfTable;
    std::vector<std::optional<Sqlite>> databases;
};

Sqlite::Family Sqlite::s_data;
Sqlite::Family Sqlite::s_language;

std::string Sqlite::DBDir() {
    return MadeFolder(Define::DataPath() + "AllResources/TableCfgs/");
}

std::string Sqlite::DBLanguageDir() {
    return MadeFolder(Define::DataPath() + "AllResources/TableLang/");
}

void Sqlite::InitDirs(const std::optional<Names>& databases, const std::optional<Names>& languageDatabases) {
    // A missing list copies nothing, but asking for DBDir still makes the folder.
    CopyDatabases(databases.value_or(Names()), "TableCfgs/", DBDir());
    CopyDatabases(languageDatabases.value_or(Names()), "TableLang/", DBLanguageDir());
}

void Sqlite::Init(int tableCount, int databaseCount) {
    s_data.Init(tableCount, databaseCount);
}

void Sqlite::InitLanguage(int tableCount, int databaseCount) {
    s_language.Init(tableCount, databaseCount);
}

void Sqlite::AddTable(int table, int database, const std::string& fileName, const Names& statements) {
    s_data.AddTable(table, database, fileName, statements);
}

void Sqlite::AddLanguageTable(int table, int database, const std::string& fileName, const Names& statements) {
    s_language.AddTable(table, database, fileName, statements);
}

LuaTable Sqlite::QueryDB(int table, const Key& first, const Key& second, const Key& third) {
    // Counts the keys given, whatever their position: first and third alone make 2.
    return s_data.Query(table, first.has_value() + second.has_value() + third.has_value());
}

LuaTable Sqlite::QueryLanguageDB(int table, const Key& key) {
    return s_language.Query(table, key.has_value());
}

void Sqlite::CloseDB() {
    for (Family* family : {&s_data, &s_language}) {
        // Keeping the size keeps the numbers valid. The prepared marks go with the databases, so
        // after this each table needs AddTable again, with a file name for the first one of a
        // database, before a query passes without complaint.
        family->databases.assign(family->databases.size(), std::nullopt);
    }
}

void Sqlite::Describe(ClassBuilder<Sqlite>& type) {
    // Scripts may leave out the keys, which then count as not given.
    type.Method("QueryDB", &QueryDB, Scripted).Defaults({nullptr, nullptr, nullptr});
    type.Method("QueryLanguageDB", &QueryLanguageDB, Scripted).Defaults({nullptr});
    type.Constructor<>()
        .Property("DBDir", &DBDir, Scripted)
        .Property("DBLanguageDir", &DBLanguageDir, Scripted)
        .Property(
            "IsMD5", +[] { return true; }, Scripted)
        .Method("InitDirs", &InitDirs, Scripted)
        .Method("Init", &Init, Scripted)
        .Method("InitLanguage", &InitLanguage, Scripted)
        .Method("AddTable", &AddTable, Scripted)
        .Method("AddLanguageTable", &AddLanguageTable, Scripted)
        .Method("CloseDB", &CloseDB, Scripted)
        .Method(
            "QueryDB_String", +[](std::string_view) { return LuaTable(); }, Scripted)
        .Method("Open", &Sqlite::Open, Scripted)
        .Method("Close", &Sqlite::Close, Scripted)
        .Extension("ExecuteQuery_String", +[](Sqlite&, std::string_view) { return std::vector<Names>(); }, Scripted);
}

}  // namespace BraskClient
