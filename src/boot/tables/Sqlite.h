#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaTable.h"

namespace BraskClient {

/// The scripts' table database. There is no database engine behind it: tables are registered and their files copied,
/// but no database opens, and every query gives an empty table. A number out of range throws.
class Sqlite {
    BRASK_CLASS(Sqlite)

public:
    using Names = std::vector<std::string>;
    using Key = std::optional<std::string>;

    static std::string DBDir();
    static std::string DBLanguageDir();

    /// Copies the named files out of the package, unless they are already there.
    static void InitDirs(const std::optional<Names>& databases, const std::optional<Names>& languageDatabases);
    static void Init(int tableCount, int databaseCount);
    static void InitLanguage(int tableCount, int databaseCount);
    /// The statements look up the whole table, then rows by one, two and three keys.
    static void AddTable(int table, int database, const std::string& fileName, const Names& statements);
    static void AddLanguageTable(int table, int database, const std::string& fileName, const Names& statements);

    static engine::LuaTable QueryDB(int table, const Key& first, const Key& second, const Key& third);
    static engine::LuaTable QueryLanguageDB(int table, const Key& key);
    /// Forgets the databases, and keeps which table is in which.
    static void CloseDB();

    bool Open(const std::string& /*path*/) const { return false; }
    void Close() const {}

private:
    /// The data tables, or the language tables.
    struct Family;

    static Family s_data;
    static Family s_language;

    std::set<int> m_preparedTables;
};

}  // namespace BraskClient
