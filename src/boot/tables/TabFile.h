#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Text.h"

/// A table of tab-separated cells in lines that end with "\r\n". The first line names the columns. A column is given by
/// its name or its number. Reading a cell while no row is current throws.
class TabFile {
public:
    TabFile(std::string fileName, std::string_view content);

    /// Before the first row.
    void Begin() { CurrentLine = -1; }
    /// Whether there is another row.
    bool Next() { return ++CurrentLine >= 0 && CurrentLine < GetCount(); }
    int GetCount() const { return static_cast<int>(m_body.size()); }

    /// Nothing when the row has no such cell.
    std::optional<std::string> GetValueString(int column) const;
    std::optional<std::string> GetString(std::string_view column) const { return GetValueString(NumberOf(column)); }

    /// The type's zero when the cell is missing or does not convert.
    template <class T>
    T Get(auto column) const {
        const std::string cell = GetValueString(NumberOf(column)).value_or("");
        if constexpr (std::is_same_v<T, std::string>) {
            return cell;
        } else {
            return engine::Text::TryParse<T>(cell).value_or(T());
        }
    }
    int GetInt32(auto column) const { return Get<int>(column); }
    uint32_t GetUInt32(auto column) const { return Get<uint32_t>(column); }
    double GetDouble(auto column) const { return Get<double>(column); }
    float GetFloat(auto column) const { return static_cast<float>(GetDouble(column)); }

    int CurrentLine = -1;

private:
    static int NumberOf(int column) { return column; }
    /// -1 for an unknown name.
    int NumberOf(std::string_view column) const;

    std::string m_fileName;
    std::vector<std::string> m_title;
    std::vector<std::vector<std::string>> m_body;
};
