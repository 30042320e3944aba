#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

/// A skill document as the editor's converters pass it around. A value is an ordered map (`Dic`), a text, a text
/// array (`Texts`: a value pair has exactly two texts), a list of values (`Values`), or empty.
using Dic = engine::OrderedMap<std::string, engine::Value>;
using Texts = std::vector<std::string>;
using Values = std::vector<engine::Value>;

/// Turns JSON text into the tree of `Dic`s: objects become maps in document order, strings texts, arrays of exactly
/// two strings value pairs, other arrays of strings lists of texts, all other arrays lists of values. Numbers,
/// booleans and null have no place in the tree and are left out.
class JsonToDictionary {
    BRASK_CLASS(JsonToDictionary)

public:
    static JsonToDictionary& instance();

    /// Throws when the text is no JSON object.
    Dic JsonToDic(std::string_view json) const;
    Dic JsonDataToDic(const engine::Json& object) const;
    /// Empty for a number, a boolean or null.
    engine::Value JDataToValue(const engine::Json& json) const;
    Values JsonDataToList(const engine::Json& array) const;
    Texts JsonDataToListStr(const engine::Json& array) const;
    Texts JsonDataTostringArr(const engine::Json& array) const;

    /// The way back, for the writer: maps to objects, texts to strings, text arrays and lists to arrays, an empty
    /// value to null.
    static engine::Json ToJson(const engine::Value& value);
    static engine::Json ToJson(const Dic& dic);

    /// The tree of a script's tables as the JSON gives it: a table with text keys becomes a map, an array of texts a
    /// text array (a value pair when it holds two), any other array a list, an empty table an empty list. Throws for a
    /// table that mixes the two kinds of keys.
    static engine::Value FromScript(const engine::Value& value);
    static Dic FromScript(const Dic& dic);

    // Reading a tree. Each throws, naming the key, when the entry is missing or of another shape.
    static const Dic& MapAt(const Dic& dic, std::string_view key);
    /// The value pair under the key: exactly two texts.
    static const Texts& PairAt(const Dic& dic, std::string_view key);
    /// The value text of the pair under the key.
    static const std::string& TextAt(const Dic& dic, std::string_view key);
    static int IntAt(const Dic& dic, std::string_view key);
    /// A list of values; an empty array counts as one.
    static const Values& ListAt(const Dic& dic, std::string_view key);
    /// A text array or a list of texts, as a list object's "Data" may be either.
    static const Texts& TextsOf(const engine::Value& value, std::string_view key);
};

}  // namespace SkillsEditor::Framework
