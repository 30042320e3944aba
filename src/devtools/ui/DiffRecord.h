#pragma once

#include "engine/base/OrderedSet.h"
#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaValue.h"

#include <map>
#include <memory>
#include <string>

namespace BraskClient {

/// A record of tracked objects by id, written out as text to find UI objects that are never released. The game
/// manager makes the one instance at start-up, and scripts reach it as `Instance`. Main thread only.
class DiffRecord {
    BRASK_CLASS(DiffRecord)

public:
    /// Makes a record and publishes it as `Instance`.
    static std::shared_ptr<DiffRecord> Create();
    static inline std::shared_ptr<DiffRecord> Instance;

    /// Puts the object under its id, in place of any there; removes what is under the id.
    void AddData(int id, const engine::LuaValue& obj);
    void SubData(int id, const engine::LuaValue& obj);

    /// Remembers the text of every object in the record.
    void StartRecord();
    /// Writes the texts that entered the record since `StartRecord` to "UIMemDiffN.txt".
    void EndRecord();
    /// Writes every entry to "UIMemN.txt".
    void Print();

    /// "UIMem" beside the package's data folder.
    static std::string Folder();

private:
    std::string TextOf(const engine::LuaValue& obj) const;
    void WriteLines(std::string_view prefix, const std::string& lines);

    std::map<int, engine::LuaValue> m_curData;
    engine::OrderedSet<std::string> m_oldRecordData;
    int m_fileIndex = 0;  ///< Of the last file written, of either kind.
};

}  // namespace BraskClient
