/*
 * Converts the Lua value at a stack index into a C++ value that has already been constructed, as
 * its `Type` directs. `Read` picks a reader by kind, and the readers of containers, optionals and
 * shared pointers call `Read` again for what is inside. A value that does not fit makes the chain
 * return false, by which time the target may be partly written. `ReadOrThrow` turns that into a
 * `LuaError`, and `ReadValue` constructs the target as well. Custom conversions and values of any
 * type can throw on the way.
 */
#include "engine/script/LuaError.h"
#include "engine/script/LuaTable.h"
#include "engine/script/internal/Delegates.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/MathValues.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

/// Each nested table takes a few stack slots, so this ends a table that contains itself.
constexpr int kMaxStackHeight = 500;

// The caller must have chosen T by the type's kind or script tag, as the cast is not checked.
template <class T>
T& As(void* value) {
    return *static_cast<T*>(value);
}

bool ReadNumeric(lua_State* L, int index, const Type& type, void* value) {
    // An integer that does not come as a Lua number is taken whole, since going through a double
    // would lose digits above 2^53: 9007199254740993 would become 9007199254740992.
    if (type.IsInteger() && lua_type(L, index) != LUA_TNUMBER) {
        if (const auto integer = ToInteger(L, index)) {
            // The cast keeps the low 64 bits, so 2^64 - 1 passes through as -1 and still has the
            // right bits for an unsigned target.
            WriteInteger(type, value, static_cast<int64_t>(*integer));
            return true;
        }
    }
    // `lua_isnumber` also accepts text that reads as a number, such as "12".
    const bool isNumber = lua_isnumber(L, index);
    if (!isNumber && !IsInt64(L, index)) {
        return false;
    }
    WriteNumber(type, value, isNumber ? lua_tonumber(L, index) : static_cast<double>(*ToInteger(L, index)));
    return true;
}

/// Turns a number into a text in place, which only an argument's own slot keeps alive.
bool ReadTextView(lua_State* L, int index, std::string_view& text) {
    // The formatted text takes over the argument's slot, because the view needs a string that
    // stays on the stack. A positive index still means the same slot after the push.
    if (index > 0 && IsInt64(L, index)) {
        PushString(L, fmt::format("{}", *ToInteger(L, index)));
        lua_replace(L, index);
    }
    // The view points into the boxed string itself, so it is good only while that string stays
    // alive and unchanged.
    if (const auto* box = ToTagged<Box>(L, index); box && box->type->kind == TypeKind::String) {
        text = As<std::string>(box->Address());
        return true;
    }
    const int kind = lua_type(L, index);
    // A number at a negative index is refused: that slot is a temporary one, and the text made in
    // it would go when it is popped.
    const bool fits = kind == LUA_TSTRING || kind == LUA_TNIL || (kind == LUA_TNUMBER && index > 0);
    text = fits ? ToStringView(L, index) : std::string_view();
    return fits;
}

bool ReadText(lua_State* L, int index, std::string& text) {
    const StackScope scope(L);
    // Works on a copy, so that a number turned into text does not change the caller's slot.
    // `ReadMap` depends on this, as it looks up the value by the same key afterwards. The copy's
    // index is positive, so numbers are accepted here.
    lua_pushvalue(L, index);
    std::string_view view;
    const bool fits = ReadTextView(L, scope.Base() + 1, view);
    // Copied before the scope clears the slot that the view may point into.
    text = view;
    return fits;
}

// Nil fits and gives an empty id. An object of a class derived from `wanted` fits as well; with
// any other class the id is still written, but false is returned.
bool ReadHandle(lua_State* L, int index, const Class& wanted, ObjectId& id) {
    const auto* box = ToTagged<ObjectBox>(L, index);
    id = box ? box->id : ObjectId();
    return box ? ClassAt(L, index)->IsA(wanted) : lua_isnil(L, index);
}

// Fills the members of the base classes first, then its own. `table` must be an absolute index,
// since the name is pushed before the lookup.
bool ReadMembers(lua_State* L, int table, const Class& description, void* record) {
    if (description.Base() && !ReadMembers(L, table, *description.Base(), record)) {
        return false;
    }
    for (const auto& member : description.Members()) {
        // Passes over static members, and over those that are neither plain fields nor have a
        // setter.
        if (member->isStatic || !member->Has(Scripted | Saved) ||
            !(member->kind == MemberKind::Field || member->setter)) {
            continue;
        }
        const StackScope scope(L);
        PushString(L, member->name);
        GetTableValue(L, table);
        // A member that the table does not mention keeps its value, so a table with one name in it
        // changes one member.
        if (!lua_isnil(L, -1) && member->type->construct) {
            // Read into a temporary first, so that `Set` is only called with a complete value.
            // Members set before a failure stay set.
            Value field(*member->type, nullptr);
            if (!Read(L, -1, *member->type, field.Address())) {
                return false;
            }
            member->Set(record, *member->type, field.Address());
        }
    }
    return true;
}

bool ReadList(lua_State* L, int table, const Type& type, void* list) {
    const size_t size = lua_objlen(L, table);
    // A list that cannot be resized takes only a table of its own length: four values do not fit a
    // list of three.
    if (type.list->resize) {
        type.list->resize(list, size);
    } else if (size != type.list->size(list)) {
        return false;
    }
    for (size_t index = 0; index < size; ++index) {
        lua_rawgeti(L, table, static_cast<int>(index + 1));
        bool flag = false;
        // Elements with an address are read in place. Those without one go through `flag` and are
        // stored by `set` below once they are known to fit.
        const bool fits = Read(L, -1, *type.element, type.list->at ? type.list->at(list, index) : &flag);
        lua_pop(L, 1);
        if (!fits) {
            return false;
        }
        if (!type.list->at) {
            type.list->set(list, index, &flag);
        }
    }
    return true;
}

bool ReadMap(lua_State* L, int table, const Type& type, void* map) {
    // Reading a value can run a script, which must not change the table under `lua_next`.
    const StackScope scope(L);
    lua_newtable(L);
    const int keys = scope.Base() + 1;
    int count = 0;
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        // `lua_rawseti` consumes this copy, which leaves the original key for `lua_next`.
        lua_pushvalue(L, -2);
        lua_rawseti(L, keys, ++count);
    }
    type.map->clear(map);
    // Resetting the top to `keys` after each entry drops whatever the entry left there, so the
    // stack does not grow with the map.
    for (int entry = 1; entry <= count; ++entry, lua_settop(L, keys)) {
        Value key(*type.key, nullptr);
        lua_rawgeti(L, keys, entry);
        if (!Read(L, -1, *type.key, key.Address())) {
            return false;
        }
        // Replaces the key on top with its value. It is looked up only now, so a script that ran
        // for an earlier entry may have changed it.
        lua_rawget(L, table);
        if (!Read(L, -1, *type.element, type.map->insert(map, key.Address()))) {
            return false;
        }
    }
    return true;
}

bool ReadTable(lua_State* L, int index, const Type& type, void* value) {
    // This is the height of the current call's stack, so what lay there before the read counts
    // too.
    if (lua_gettop(L) > kMaxStackHeight) {
        throw LuaError("the table for a {} is nested too deeply", type.Name());
    }
    // The readers below push values, which would shift an index counted from the top.
    const int table = AbsoluteIndex(L, index);
    switch (type.kind) {
        case TypeKind::List:
            return ReadList(L, table, type, value);
        case TypeKind::Map:
            return ReadMap(L, table, type, value);
        default:
            return ReadMembers(L, table, type.getClass(), value);
    }
}

/// A record, a list or a map: from a box that holds one, from a table, or from a view of a similar container.
bool ReadStructure(lua_State* L, int index, const Type& type, void* value) {
    if (lua_istable(L, index)) {
        return ReadTable(L, index, type, value);
    }
    const auto* box = ToTagged<Box>(L, index);
    // The box holds the wanted type, so its content is copied as a whole, without a table in
    // between.
    if (box && box->Holds(type)) {
        type.assign(value, box->Address());
        return true;
    }
    // A record accepts nothing beyond a table or a matching box, not even nil.
    if (type.kind == TypeKind::Record) {
        return false;
    }
    // Covers containers whose elements differ, such as a list of ints for a list of floats. The
    // box's content is copied into a temporary table and read from there, so each element is
    // converted by the usual rules.
    if (box && box->type->kind == type.kind) {
        const StackScope scope(L);
        Lender lender(Lender::Term::Call);
        Push(L, *box->type, box->Address(), lender);
        return ReadTable(L, -1, type, value);
    }
    // Nil gives an empty list or map. Any other value empties the target too, but is reported as
    // not fitting.
    type.assign(value, Value(type, nullptr).Address());
    return lua_isnil(L, index);
}

bool ReadShared(lua_State* L, int index, const Type& type, void* pointer) {
    const Type& element = *type.element;
    std::shared_ptr<void> target;
    // A box that owns its value hands over that same value, so the script and C++ go on sharing
    // it. One that merely borrows cannot do so and is copied below.
    if (const auto* box = ToTagged<Box>(L, index); box && box->Holds(element) && box->place.owned) {
        target = box->place.owned;
    } else if (!lua_isnil(L, index)) {
        // Makes a new default element to read into. An element type that cannot be constructed
        // gives no target and so does not fit.
        target = element.construct ? Place::CopyOf(element, nullptr).owned : nullptr;
        if (!target || !Read(L, index, element, target.get())) {
            return false;
        }
    }
    // Reached only on success, so a failed read leaves the old pointer. Nil arrives here as a null
    // target.
    type.shared->set(pointer, target);
    return true;
}

bool ReadOptional(lua_State* L, int index, const Type& type, void* optional) {
    // The old content goes first, so that nothing of it shows in a value that the table fills only
    // in part.
    type.optional->reset(optional);
    return lua_isnil(L, index) || Read(L, index, *type.element, type.optional->emplace(optional));
}

// Takes over the content of another event of the same type, or makes a single function the only
// listener. The old listeners are removed even if the value does not fit.
bool ReadEvent(lua_State* L, int index, const Type& type, EventBase& event) {
    if (const auto* box = ToTagged<Box>(L, index); box && box->Holds(type)) {
        event = As<EventBase>(box->Address());
        return true;
    }
    DelegateBase listener;
    const bool fits = ReadDelegate(L, index, *type.signature, listener);
    event.Clear();
    if (listener) {
        event.AddListener(listener);
    }
    return fits;
}

bool ReadClass(lua_State* L, int index, const Class*& description) {
    // `lua_isstring` would be true for numbers as well, so the exact type is compared.
    const bool isName = lua_type(L, index) == LUA_TSTRING;
    description = isName ? Class::Find(ToStringView(L, index)) : ClassBinder::DescriptionOf(L, index);
    return description != nullptr;
}

const Type& NaturalTableType(lua_State* L, int index) {
    if (const Type* math = MathTypeAt(L, index)) {
        return *math;
    }
    return ClassBinder::DescriptionOf(L, index) ? TypeOf<const Class*>() : TypeOf<LuaTable>();
}

const Type& NaturalUserdataType(lua_State* L, int index) {
    if (ToTagged<ObjectBox>(L, index)) {
        return TypeOf<Handle<Object>>();
    }
    if (IsInt64(L, index)) {
        // Only what exceeds the signed range is unsigned: 2^63 becomes a `uint64_t`, while 7 is an
        // `int64_t` wherever it came from.
        return *ToInteger(L, index) > INT64_MAX ? TypeOf<uint64_t>() : TypeOf<int64_t>();
    }
    const auto* box = ToTagged<Box>(L, index);
    // A boxed record is taken by its own type. The rest, including boxed lists and maps, and
    // threads, stays a reference to the Lua value.
    return box && box->type->kind == TypeKind::Record ? *box->type : TypeOf<LuaValue>();
}

/// The C++ type that stands best for a Lua value.
const Type& NaturalType(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return TypeOf<bool>();
        case LUA_TNUMBER:
            return TypeOf<double>();
        case LUA_TSTRING:
            return TypeOf<std::string>();
        case LUA_TFUNCTION:
            return TypeOf<LuaFunction>();
        case LUA_TTABLE:
            return NaturalTableType(L, index);
        default:
            return NaturalUserdataType(L, index);
    }
}

// Nil becomes an empty value. The result is true in any case, as a failure inside `ReadValue`
// throws.
bool ReadAny(lua_State* L, int index, Value& value) {
    value = lua_isnil(L, index) ? Value() : ReadValue(L, index, NaturalType(L, index));
    return true;
}

/// Takes the values from `first` to the top.
void ReadVarargs(lua_State* L, int first, LuaVarargs& rest) {
    // The index is fixed first, since a negative one would shift. If it lies above the top nothing
    // is added, which is how a call without results gives an empty list.
    for (int index = AbsoluteIndex(L, first); index <= lua_gettop(L); ++index) {
        Vm::Of(L).Refer(L, index, rest.values.emplace_back());
    }
}

bool ReadScriptValue(lua_State* L, int index, const Type& type, void* value) {
    if (type.scriptTag == kVarargsTag) {
        ReadVarargs(L, index, As<LuaVarargs>(value));
    } else if (type.scriptTag == kCustomTag) {
        LuaValue source;
        Vm::Of(L).Refer(L, index, source);
        // The converter gets a reference to the Lua value and writes the target itself. This
        // branch then reports a fit whatever `source` holds.
        LuaConversion::Of(type).fromLua(source, value);
    } else if (Match(L, index, type) != Fit::None) {
        // Checked before the reference is stored, so that a typed reference such as a
        // `LuaFunction` is not bound to another kind of value.
        Vm::Of(L).Refer(L, index, As<LuaReference>(value));
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool Read(lua_State* L, int index, const Type& type, void* value) {
    switch (type.kind) {
        case TypeKind::Bool:
            // Written by Lua's truth rule even if the type is wrong: 0 stores true and returns
            // false. Nil fits as false.
            As<bool>(value) = lua_toboolean(L, index);
            return lua_isboolean(L, index) || lua_isnil(L, index);
        case TypeKind::String:
            return ReadText(L, index, As<std::string>(value));
        case TypeKind::StringView:
            return ReadTextView(L, index, As<std::string_view>(value));
        case TypeKind::Handle:
            return ReadHandle(L, index, type.getClass(), As<ObjectId>(value));
        case TypeKind::Record:
        case TypeKind::List:
        case TypeKind::Map:
            return ReadStructure(L, index, type, value);
        case TypeKind::Shared:
            return ReadShared(L, index, type, value);
        case TypeKind::Optional:
            return ReadOptional(L, index, type, value);
        case TypeKind::Delegate:
            return ReadDelegate(L, index, *type.signature, As<DelegateBase>(value));
        case TypeKind::Event:
            return ReadEvent(L, index, type, As<EventBase>(value));
        case TypeKind::Class:
            return ReadClass(L, index, As<const Class*>(value));
        case TypeKind::Any:
            return ReadAny(L, index, As<Value>(value));
        case TypeKind::Script:
            return ReadScriptValue(L, index, type, value);
        case TypeKind::Instance:
        // There is no way to read these by value, whatever the script passes.
        case TypeKind::Pointer:
            return false;
        default:
            return IsMathValue(type) ? ReadMathValue(L, index, type, value) : ReadNumeric(L, index, type, value);
    }
}

// The message describes what is at `index` after the attempt, so a reader must leave the stack as
// high as it found it when it fails.
void ReadOrThrow(lua_State* L, int index, const Type& type, void* value) {
    if (!Read(L, index, type, value)) {
        throw LuaError(DescribeMismatch(L, index, type));
    }
}

Value ReadValue(lua_State* L, int index, const Type& type) {
    // A type without a constructor is refused before a value of it is made.
    if (!type.construct) {
        throw LuaError("a {} cannot be replaced", type.Name());
    }
    Value value(type, nullptr);
    ReadOrThrow(L, index, type, value.Address());
    return value;
}

std::string DescribeMismatch(lua_State* L, int index, const Type& type) {
    // `Type` objects are compared by address, which relies on `TypeOf` giving the same one each
    // time. Delegates are called functions here, since that is what a script passes for them.
    const bool isFunction = &type == &TypeOf<LuaFunction>() || type.kind == TypeKind::Delegate;
    const std::string wanted = isFunction ? "function" : &type == &TypeOf<LuaTable>() ? "table" : type.Name();
    return fmt::format("{} expected, got {}", wanted, TypeNameAt(L, index));
}

}  // namespace engine::script
