#include "devtools/ui/DiffRecord.h"

#include "engine/base/Files.h"
#include "engine/device/Application.h"

#include <fmt/format.h>

namespace BraskClient {

using namespace engine;

std::shared_ptr<DiffRecord> DiffRecord::Create() {
    Instance = std::make_shared<DiffRecord>();
    return Instance;
}

void DiffRecord::AddData(int id, const LuaValue& obj) {
    m_curData.insert_or_assign(id, obj);
}

void DiffRecord::SubData(int id, const LuaValue& /*obj*/) {
    m_curData.erase(id);
}

void DiffRecord::StartRecord() {
    m_oldRecordData.clear();
    for (const auto& [id, obj] : m_curData) {
        m_oldRecordData.insert(TextOf(obj));
    }
}

void DiffRecord::EndRecord() {
    OrderedSet<std::string> entered;
    for (const auto& [id, obj] : m_curData) {
        if (std::string text = TextOf(obj); !m_oldRecordData.contains(text)) {
            entered.insert(std::move(text));
        }
    }
    std::string lines;
    int number = 0;
    for (const std::string& text : entered) {
        lines += fmt::format("{} {}\n", number++, text);
    }
    WriteLines("UIMemDiff", lines);
}

void DiffRecord::Print() {
    std::string lines;
    int position = 0;
    for (const auto& [id, obj] : m_curData) {
        ++position;
        try {
            lines += fmt::format("{} key is {} value is {}\n", position, id, obj.ToString());
        } catch (const std::exception& error) {
            lines += fmt::format("{}\n", error.what());
        }
    }
    WriteLines("UIMem", lines);
}

std::string DiffRecord::Folder() {
    return Application::DataPath() + "/../UIMem";
}

std::string DiffRecord::TextOf(const LuaValue& obj) const {
    try {
        return obj.ToString();
    } catch (const std::exception& error) {
        return error.what();
    }
}

void DiffRecord::WriteLines(std::string_view prefix, const std::string& lines) {
    const std::string folder = Folder();
    Files::MakeFolders(folder);
    ++m_fileIndex;
    Files::Replace(fmt::format("{}/{}{}.txt", folder, prefix, m_fileIndex), lines);
}

void DiffRecord::Describe(ClassBuilder<DiffRecord>& type) {
    type.Field("Instance", &Instance, Scripted)
        .Method("AddData", &DiffRecord::AddData, Scripted)
        .Method("SubData", &DiffRecord::SubData, Scripted)
        .Method("StartRecord", &DiffRecord::StartRecord, Scripted)
        .Method("EndRecord", &DiffRecord::EndRecord, Scripted)
        .Method("Print", &DiffRecord::Print, Scripted);
}

}  // namespace BraskClient
