#include <algorithm>
#include <cmath>

#include "engine/script/internal/ClassBinder.h"
#include "engine/script/internal/Delegates.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/MathValues.h"

namespace engine::script {
namespace {

Fit FitIf(bool fits, Fit fit = Fit::Exact) {
    return fits ? fit : Fit::None;
}

bool IsWide(const Type& type) {
    return type.kind == TypeKind::Int64 || type.kind == TypeKind::UInt64;
}

Fit MatchNumber(lua_State* L, int index, const Type& type) {
    if (lua_type(L, index) != LUA_TNUMBER) {
        return FitIf(IsInt64(L, index), IsWide(type) ? Fit::Exact : Fit::Weak);
    }
    const double number = lua_tonumber(L, index);
    if (number != std::trunc(number)) {
        return type.IsInteger() ? Fit::Weak : Fit::Exact;
    }
    const bool fitsInt = number >= INT32_MIN && number <= INT32_MAX;
    if (type.kind == TypeKind::Int32) {
        return fitsInt ? Fit::Exact : Fit::Weak;
    }
    return IsWide(type) && !fitsInt ? Fit::Exact : Fit::Fair;
}

Fit MatchText(lua_State* L, int index) {
    const auto* box = ToTagged<Box>(L, index);
    return box ? FitIf(box->type->kind == TypeKind::String, Fit::Fair) : FitIf(lua_type(L, index) == LUA_TSTRING);
}

Fit MatchInstance(lua_State* L, int index, const Class& wanted) {
    const Class* actual = ClassAt(L, index);
    return actual == &wanted ? Fit::Exact : FitIf(actual && actual->IsA(wanted), Fit::Fair);
}

/// A table is judged by its first element.
Fit MatchContainer(lua_State* L, int index, const Type& type) {
    if (const auto* box = ToTagged<Box>(L, index)) {
        return box->type == &type ? Fit::Exact : FitIf(box->type->kind == type.kind, Fit::Weak);
    }
    if (!lua_istable(L, index) || MathTypeAt(L, index)) {
        return Fit::None;
    }
    const StackScope scope(L);
    const int table = AbsoluteIndex(L, index);
    lua_pushnil(L);
    if (!lua_next(L, table)) {
        return Fit::Weak;
    }
    if (type.kind == TypeKind::Map) {
        return std::min({Match(L, -2, *type.key), Match(L, -1, *type.element), Fit::Fair});
    }
    lua_rawgeti(L, table, 1);
    return lua_isnil(L, -1) ? Fit::None : Match(L, -1, *type.element);
}

Fit MatchScriptValue(lua_State* L, int index, const Type& type) {
    switch (type.scriptTag) {
        case kFunctionTag:
            return FitIf(lua_isfunction(L, index));
        case kTableTag:
            return FitIf(lua_istable(L, index), Fit::Fair);
        default:
            return Fit::Weak;
    }
}

bool TakesNil(const Type& type) {
    const bool isText = type.kind == TypeKind::String || type.kind == TypeKind::StringView;
    return isText || (type.kind >= TypeKind::Handle && type.kind != TypeKind::Class);
}

}  // namespace

Fit Match(lua_State* L, int index, const Type& type) {
    if (lua_isnil(L, index)) {
        const bool isNullable =
            type.kind == TypeKind::Handle || type.kind == TypeKind::Shared || type.kind == TypeKind::Optional;
        return FitIf(TakesNil(type), isNullable ? Fit::Fair : Fit::Weak);
    }
    switch (type.kind) {
        case TypeKind::Bool:
            return FitIf(lua_isboolean(L, index));
        case TypeKind::String:
        case TypeKind::StringView:
            return MatchText(L, index);
        case TypeKind::Record:
            return lua_istable(L, index) ? Fit::Weak : MatchInstance(L, index, type.getClass());
        case TypeKind::Instance:
        case TypeKind::Handle:
            return MatchInstance(L, index, type.getClass());
        case TypeKind::Shared:
        case TypeKind::Optional:
            return Match(L, index, *type.element);
        case TypeKind::List:
        case TypeKind::Map:
            return MatchContainer(L, index, type);
        case TypeKind::Delegate:
        case TypeKind::Event:
            return FitIf(IsCallable(L, index));
        case TypeKind::Class:
            return lua_type(L, index) == LUA_TSTRING ? Fit::Weak : FitIf(ClassBinder::DescriptionOf(L, index));
        case TypeKind::Any:
            return Fit::Weak;
        case TypeKind::Script:
            return MatchScriptValue(L, index, type);
        case TypeKind::Pointer:
            return Fit::None;
        default:
            return IsMathValue(type) ? MatchMathValue(L, index, type) : MatchNumber(L, index, type);
    }
}

}  // namespace engine::script
