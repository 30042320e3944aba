#include "lua/LuaJson.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Error.h"

using namespace engine;

namespace BraskClient::LuaJson {
namespace {

constexpr int64_t kLargestExactNumber = int64_t{1} << 53;
constexpr int kMaxDepth = 64;

Value IntegerValue(int64_t integer) {
    const bool isExact = integer >= -kLargestExactNumber && integer <= kLargestExactNumber;
    return isExact ? Value(static_cast<double>(integer)) : Value(integer);
}

Value ListValue(const Json::Array& items) {
    std::vector<Value> list;
    std::ranges::transform(items, std::back_inserter(list), ToValue);
    return list;
}

Value MapValue(const Json::Object& members) {
    OrderedMap<std::string, Value> map;
    for (const auto& [name, member] : members) {
        map.emplace(name, ToValue(member));
    }
    return map;
}

Json Read(const LuaValue& value, int depth);

Json ReadMap(const LuaTable& table, int depth) {
    Json map = Json::Object();
    for (const auto& [key, member] : table.Pairs()) {
        map.Set(key.ToString(), Read(member, depth + 1));
    }
    return map;
}

Json ReadTable(const LuaTable& table, int depth) {
    if (depth > kMaxDepth) {
        throw Error("A table that contains itself, or is more than {} levels deep, has no JSON form.", kMaxDepth);
    }
    const int length = table.Length();
    if (length == 0 || std::ssize(table.Pairs()) != length) {
        return ReadMap(table, depth);
    }
    Json items;
    for (int index = 1; index <= length; ++index) {
        items.Add(Read(table.Get(index), depth + 1));
    }
    return items;
}

Json Read(const LuaValue& value, int depth) {
    switch (value.Kind()) {
        case LuaKind::Nil:
            return nullptr;
        case LuaKind::Boolean:
            return value.As<bool>();
        case LuaKind::Number:
            return value.As<double>();
        case LuaKind::String:
            return value.As<std::string>();
        case LuaKind::Table:
            return ReadTable(value.As<LuaTable>(), depth);
        case LuaKind::Function:
        case LuaKind::Other:
            break;
    }
    if (const std::optional<int64_t> integer = value.TryAs<int64_t>()) {
        return *integer;
    }
    throw Error("A {} has no JSON form.", value.TypeName());
}

}  // namespace

Value ToValue(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Bool:
            return json.AsBool();
        case Json::Kind::Integer:
            return IntegerValue(json.AsInt64());
        case Json::Kind::Double:
            return json.AsDouble();
        case Json::Kind::String:
            return json.AsString();
        case Json::Kind::Array:
            return ListValue(json.AsArray());
        case Json::Kind::Object:
            return MapValue(json.AsObject());
        case Json::Kind::Null:
            break;
    }
    return {};
}

Json FromLua(const LuaValue& value) {
    return Read(value, 0);
}

Json MapFromLua(const LuaTable& table) {
    return ReadMap(table, 0);
}

}  // namespace BraskClient::LuaJson
