#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skill/runtime/Common.h"

namespace SkillsEditor::Framework {

/// A plug-in that gives a value to a column of the planning table.
class ITableFieldGetValue {
public:
    virtual bool IsTableFieldName(std::string_view fieldName, std::string_view conditionValue) = 0;
    /// None for a column that is not the plug-in's.
    virtual std::optional<std::string> GetTableFieldValue(const TimeDataStr& data, std::string_view fieldName,
                                                          std::string_view conditionValue) = 0;

protected:
    ~ITableFieldGetValue() = default;
};

}  // namespace SkillsEditor::Framework
