/*
 * Puts a C++ value, described by its `Type`, on the Lua stack as one Lua value. `Push` handles
 * scalars, text and handles itself and leaves the rest to `PushCompound`, which comes back to
 * `Push` for the parts of containers. A list or map pushed this way becomes a fresh table and a
 * record a copy, while `PushBorrowed` and `PushLive` give the script a box on the C++ value
 * itself. The `Lender` travels down through the nested calls, because a part may have to be lent
 * even where its container is copied. Null pointers and empty optionals become nil.
 */
#include "engine/script/LuaError.h"
#include "engine/script/LuaValue.h"
#include "engine/script/internal/Delegates.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/MathValues.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

// Nothing checks the cast, so T must be the C++ type that the kind or script tag of the value's
// `Type` stands for.
template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// Pushes one value in either case, so a caller can rely on the slot. A null type or a null address
// both mean that there is nothing to show.
void PushOrNil(lua_State* L, const Type* type, const void* value, Lender& lender) {
    if (type && value) {
        Push(L, *type, value, lender);
    } else {
        lua_pushnil(L);
    }
}

void PushAny(lua_State* L, const Value& value, Lender& lender) {
    PushOrNil(L, value.GetType(), value.Address(), lender);
}

/// One that a shared pointer owns is shared with the script, however it was reached.
void PushInstance(lua_State* L, const Class& declared, Place place) {
    void* address = place.Find();
    // An object goes by `PushObject` and needs no place. A place that finds nothing ends here too,
    // before `classOf` and `share` are called with its address.
    if (!address || declared.IsObject()) {
        PushObject(L, static_cast<Object*>(address));
        return;
    }
    // The value itself is asked for its class where the declared class can do that, so one
    // declared as a base gets the class table of what it really is.
    const auto classOf = declared.GetFacts().classOf;
    const Class& description = classOf ? classOf(address) : declared;
    // Replaces a place that may only be lent with one that owns the value, so the script's box
    // keeps it alive. If `share` returns an empty pointer, the place stays as it was.
    if (const auto share = description.GetFacts().share) {
        if (std::shared_ptr<void> shared = share(address)) {
            place = {std::move(shared)};
        }
    }
    PushIdentity(L, description.GetType(), &description, std::move(place));
}

// Chooses between sharing and copying. A target that can tell its class, or that is a list, map or
// string, keeps its identity and shared ownership; another, such as a shared float, is pushed as a
// plain value. A null target has no address and ends as nil.
void PushShared(lua_State* L, const Type& type, const void* pointer, Lender& lender) {
    std::shared_ptr<void> target = type.shared->get(pointer);
    const Type& element = *type.element;
    const bool isContainer =
        element.kind == TypeKind::List || element.kind == TypeKind::Map || element.kind == TypeKind::String;
    if (target && type.shared->classOf) {
        // The class has to be looked up before `target` is moved into the place.
        const Class& description = type.shared->classOf(target.get());
        PushIdentity(L, description.GetType(), &description, {std::move(target)});
    } else if (target && isContainer) {
        PushIdentity(L, element, nullptr, {std::move(target)});
    } else {
        PushOrNil(L, &element, target.get(), lender);
    }
}

void PushScriptValue(lua_State* L, const Type& type, const void* value, Lender& lender) {
    if (type.scriptTag == kCustomTag) {
        // What `toLua` returns lives until the end of this statement, so it is pushed within it.
        PushAny(L, LuaConversion::Of(type).toLua(value), lender);
    } else if (type.scriptTag == kVarargsTag) {
        Push(L, As<LuaVarargs>(value).values, lender);
    } else {
        Vm::Of(L).PushReference(L, As<LuaReference>(value));
    }
}

void PushClass(lua_State* L, const Class* description) {
    if (description) {
        Vm::Of(L).Classes().PushClassTable(L, *description);
    } else {
        lua_pushnil(L);
    }
}

// Makes an existing table match the list. `table` must not be relative to the top, as the pushes
// below move the top.
void FillFromList(lua_State* L, int table, const Type& type, const void* list, Lender& lender) {
    const auto size = static_cast<int>(type.list->size(list));
    // Clears from the end down, so the table stays a sequence meanwhile. With 5 old values and a
    // list of 3, keys 5 and 4 are cleared and 1 to 3 are then overwritten.
    for (auto surplus = static_cast<int>(lua_objlen(L, table)); surplus > size; --surplus) {
        lua_pushnil(L);
        lua_rawseti(L, table, surplus);
    }
    for (int index = 0; index < size; ++index) {
        // A list without `at` cannot give the address of an element. Its elements are taken to be
        // bools and are copied out one by one.
        if (type.list->at) {
            Push(L, *type.element, type.list->at(const_cast<void*>(list), index), lender);
        } else {
            bool element = false;
            type.list->get(list, index, &element);
            lua_pushboolean(L, element);
        }
        lua_rawseti(L, table, index + 1);
    }
}

// Empties the table and then adds the map's entries. As in `FillFromList`, `table` must not be
// relative to the top.
void FillFromMap(lua_State* L, int table, const Type& type, const void* map, Lender& lender) {
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        // Setting an existing key to nil is allowed during `lua_next`, adding a key is not.
        // `lua_rawset` consumes this copy of the key, the loop pops the value, and the original
        // key remains for the next step.
        lua_pushvalue(L, -2);
        lua_pushnil(L);
        lua_rawset(L, table);
    }
    ForEachEntry(type, map, [&](const void* key, const void* value) {
        Push(L, *type.key, key, lender);
        Push(L, *type.element, value, lender);
        // Lua raises an error for a nil or NaN key, so an entry whose key is refused is left out.
        // Both branches take the key and the value off the stack.
        if (IsValidKey(L, -2)) {
            lua_rawset(L, table);
        } else {
            lua_pop(L, 2);
        }
    });
}

/// Apart from `Push`, so that numbers do not pay for its frame.
[[gnu::noinline]] void PushCompound(lua_State* L, const Type& type, const void* value, Lender& lender) {
    void* address = const_cast<void*>(value);
    switch (type.kind) {
        case TypeKind::Record:
            // The box gets its own copy, so what a script changes in it does not reach the
            // original. `PushLive` is the way to a record that stays connected.
            return PushBox(L, type, &type.getClass(), Place::CopyOf(type, value));
        case TypeKind::Instance:
        case TypeKind::Event:
            return PushBorrowed(L, type, address, lender);
        case TypeKind::Pointer:
            // The pointer itself is never shown: a script gets what it points to, borrowed, or
            // nil.
            return As<void*>(value) ? PushBorrowed(L, *type.element, As<void*>(value), lender) : lua_pushnil(L);
        case TypeKind::Shared:
            return PushShared(L, type, value, lender);
        case TypeKind::Optional:
            return PushOrNil(L, type.element, type.optional->get(address), lender);
        case TypeKind::List:
            // The size only reserves room. The new table is on top, so `lua_gettop` gives the
            // fixed index that the fill needs.
            lua_createtable(L, static_cast<int>(type.list->size(value)), 0);
            return FillFromList(L, lua_gettop(L), type, value, lender);
        case TypeKind::Map:
            lua_createtable(L, 0, static_cast<int>(type.map->size(value)));
            return FillFromMap(L, lua_gettop(L), type, value, lender);
        case TypeKind::Delegate:
            return PushDelegate(L, type, As<DelegateBase>(value));
        case TypeKind::Class:
            return PushClass(L, As<const Class*>(value));
        case TypeKind::Any:
            return PushAny(L, As<Value>(value), lender);
        case TypeKind::Script:
            return PushScriptValue(L, type, value, lender);
        default:
            return IsMathValue(type) ? PushMathValue(L, type, value) : lua_pushnumber(L, ReadNumber(type, value));
    }
}

}  // namespace

// Leaves one value on top of the stack. The kinds up to 32 bits fit a Lua number exactly.
void Push(lua_State* L, const Type& type, const void* value, Lender& lender) {
    switch (type.kind) {
        case TypeKind::Bool:
            return lua_pushboolean(L, As<bool>(value));
        case TypeKind::Int32:
            return lua_pushnumber(L, As<int32_t>(value));
        case TypeKind::UInt32:
            return lua_pushnumber(L, As<uint32_t>(value));
        case TypeKind::Float:
            return lua_pushnumber(L, As<float>(value));
        case TypeKind::Double:
            return lua_pushnumber(L, As<double>(value));
        case TypeKind::Int64:
            // A Lua number is a double and is exact for integers only up to 2^53, so 64-bit ones
            // take a path of their own.
            return PushInt64(L, As<int64_t>(value));
        case TypeKind::UInt64:
            return PushInt64(L, As<uint64_t>(value));
        case TypeKind::String:
            return PushString(L, As<std::string>(value));
        case TypeKind::StringView:
            return PushString(L, As<std::string_view>(value));
        case TypeKind::Handle:
            return PushObject(L, Resolve(As<ObjectId>(value)));
        default:
            return PushCompound(L, type, value, lender);
    }
}

// An argument without a type is text if it has an address, and nil otherwise. The text goes by its
// length, so it needs no terminator.
void Push(lua_State* L, const LuaArgument& argument, Lender& lender) {
    if (argument.type) {
        Push(L, *argument.type, argument.address, lender);
    } else if (argument.address) {
        lua_pushlstring(L, static_cast<const char*>(argument.address), argument.textLength);
    } else {
        lua_pushnil(L);
    }
}

// Tells which kinds are shown in place rather than copied. An optional follows its element: one of
// a list is live, one of a float is not.
bool IsLive(const Type& type) {
    switch (type.kind) {
        case TypeKind::Record:
        case TypeKind::Instance:
        case TypeKind::List:
        case TypeKind::Map:
        case TypeKind::Event:
            return true;
        default:
            return type.kind == TypeKind::Optional && IsLive(*type.element);
    }
}

void PushLive(lua_State* L, const Type& type, Place place) {
    if (!place.Find()) {
        lua_pushnil(L);
    } else if (type.kind == TypeKind::Optional) {
        // Narrows the place to the optional's content. The nested call checks it again, so an
        // empty optional gives nil.
        PushLive(L, *type.element, place.Part(type.optional->get));
    } else if (type.kind == TypeKind::Instance) {
        PushInstance(L, type.getClass(), std::move(place));
    } else {
        PushBox(L, type, type.kind == TypeKind::Record ? &type.getClass() : nullptr, std::move(place));
    }
}

// Objects go by identity, live kinds are lent through `lender`, and the rest are copied.
// `PushCompound` sends instances and events here, and both count as live, so the call to `Push`
// below cannot bounce back with the same type.
void PushBorrowed(lua_State* L, const Type& type, void* value, Lender& lender) {
    if (type.kind == TypeKind::Instance && type.getClass().IsObject()) {
        PushObject(L, static_cast<Object*>(value));
    } else if (IsLive(type)) {
        PushLive(L, type, lender.Lend(L, value));
    } else {
        Push(L, type, value, lender);
    }
}

// Refills a table that a script may already hold, instead of making a new one. Any type that is
// not a list is treated as a map.
void FillTable(lua_State* L, int table, const Type& type, const void* container, Lender& lender) {
    (type.kind == TypeKind::List ? FillFromList : FillFromMap)(L, table, type, container, lender);
}

}  // namespace engine::script
