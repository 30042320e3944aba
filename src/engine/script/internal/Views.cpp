/*
 * Binds Lua's indexing, length and conversion to containers that live in C++ memory. Functions
 * that work on a container find it at stack index 1, check its kind, and act through the
 * operations of its type. Reads push either the element's value or, for live element types, a
 * further view that looks its element up by position or key. Changes to lists and maps end with a
 * call to Written, while byte writes make none. DefineView joins methods and metamethods into one
 * metatable per kind, and OpenViews hands these to the runtime.
 */
#include "engine/script/internal/Views.h"

#include "engine/script/LuaError.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

// The largest byte count that NewBytes accepts from a script, checked before the buffer is
// allocated.
constexpr size_t kMaxNewBytes = size_t{1} << 30;

/// Each use looks for the container anew: converting a value can run a script that changes or destroys it.
const Box& ViewAt(lua_State* L, TypeKind kind) {
    const auto* box = ToTagged<Box>(L, 1);
    if (!box || box->type->kind != kind) {
        throw LuaError("container expected, got {}: call its methods with ':'", TypeNameAt(L, 1));
    }
    return *box;
}

/// Counted from 0. Nothing unless the value is a whole number from 1 to `count`.
std::optional<size_t> FindPosition(lua_State* L, int index, size_t count) {
    // Text such as "2" is not taken for a position: whatever is not a number becomes 0, which the
    // range test rejects.
    const double number = lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : 0;
    // The range test comes first because casting a negative, huge or NaN double to size_t is
    // undefined. With a count of 3, the number 3 gives 2, while 2.5 is cut to 2, no longer matches
    // and gives nothing.
    if (number >= 1 && number <= static_cast<double>(count) &&
        number == static_cast<double>(static_cast<size_t>(number))) {
        return static_cast<size_t>(number) - 1;
    }
    return std::nullopt;
}

size_t Position(lua_State* L, int index, size_t count) {
    if (const auto position = FindPosition(L, index, count)) {
        return *position;
    }
    // lua_isstring is also true for numbers, so an index of 7 appears as its digits, whereas a
    // table appears by its type name.
    throw LuaError("index {} is outside 1 to {}",
                   lua_isstring(L, index) ? ToStringView(L, index) : luaL_typename(L, index), count);
}

/// For a key that names no element: a method, from the table that is the function's upvalue, or nil.
int PushMethod(lua_State* L) {
    // Index 2 is the key that Lua passed to __index. The lookup is raw, so an unknown name gives
    // nil and runs no further metamethod.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

/// Gives the view on top of the stack, when it is a container's, the watch of the one it is part of.
void WatchAs(lua_State* L, const Box& whole) {
    if (!whole.written) {
        return;
    }
    if (auto* part = ToTagged<Box>(L, -1);
        part && (part->type->kind == TypeKind::List || part->type->kind == TypeKind::Map)) {
        // Views nested deeper get the same watch in turn, so a change at depth three still reports
        // to the owner of the outermost container.
        part->written = whole.written;
        part->owner = whole.owner;
    }
}

/// The list at stack index 1.
class ListView {
public:
    // Keeps references into the Box at index 1, so the view must not outlive the bound call, nor
    // may that stack slot be replaced meanwhile.
    explicit ListView(lua_State* L) : m_box(ViewAt(L, TypeKind::List)), m_ops(*m_box.type->list) {}

    const Type& Element() const { return *m_box.type->element; }
    // Asked of the container each time, because a script run by a conversion may have changed the
    // size.
    size_t Size() const { return m_ops.size(m_box.Address()); }

    void Resize(size_t size) const {
        if (!m_ops.resize) {
            throw LuaError("this list has a fixed size");
        }
        m_ops.resize(m_box.Address(), size);
    }

    // Reads into a Value of its own, which lets Insert and RemoveElement shift elements with Get
    // and Set alone.
    Value Get(size_t position) const {
        Value element(Element(), nullptr);
        m_ops.get(m_box.Address(), position, element.Address());
        return element;
    }

    void Set(size_t position, const Value& element) const { m_ops.set(m_box.Address(), position, element.Address()); }

    // Grows by one, then shifts from the end downwards so that no element is overwritten before it
    // is copied. Inserting at 1 into a, b, c moves c to 3 and b to 2, then fills 1. At the old end
    // the loop does not run.
    void Insert(size_t position, const Value& element) const {
        Resize(Size() + 1);
        for (size_t moved = Size() - 1; moved > position; --moved) {
            Set(moved, Get(moved - 1));
        }
        Set(position, element);
    }

    /// A view of an element that is a container tells the same owner of its changes.
    void Watch(lua_State* L) const { WatchAs(L, m_box); }

    void Written() const { m_box.Written(); }

    // The lookup runs again whenever the place is resolved, and gives null once the list has
    // shrunk past the position. It captures the type's operations and not this short-lived
    // ListView.
    Place PlaceOfElement(size_t position) const {
        return m_box.place.Part([&ops = m_ops, position](void* list) {
            return position < ops.size(list) ? ops.at(list, position) : nullptr;
        });
    }

private:
    const Box& m_box;
    const ListOps& m_ops;
};

// Every key that is no valid position, including 0 and size + 1, falls through to the method
// table, so reading past the end gives nil and not an error.
int GetElement(lua_State* L) {
    const ListView list(L);
    const auto position = FindPosition(L, 2, list.Size());
    if (!position) {
        return PushMethod(L);
    }
    if (IsLive(list.Element())) {
        PushLive(L, list.Element(), list.PlaceOfElement(*position));
        list.Watch(L);
    } else {
        Lender lender(Lender::Term::Self);
        Push(L, list.Element(), list.Get(*position).Address(), lender);
    }
    return 1;
}

/// The place after the last appends.
int SetElement(lua_State* L) {
    const ListView list(L);
    // Converted before the size is read: the conversion may run a script that resizes the list,
    // which would make an earlier position stale.
    const Value element = ReadValue(L, 3, list.Element());
    const size_t position = Position(L, 2, list.Size() + 1);
    // With 3 elements, index 4 becomes position 3, equal to the size, so the list grows to 4
    // before the element is set. Index 5 has already thrown.
    if (position == list.Size()) {
        list.Resize(position + 1);
    }
    list.Set(position, element);
    list.Written();
    return 0;
}

int ListLength(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(ListView(L).Size()));
    return 1;
}

int AddElement(lua_State* L) {
    // A missing argument becomes nil and extra ones are dropped, so index 2 always exists for
    // ReadValue.
    lua_settop(L, 2);
    const ListView list(L);
    const Value element = ReadValue(L, 2, list.Element());
    list.Insert(list.Size(), element);
    list.Written();
    return 0;
}

int InsertElement(lua_State* L) {
    lua_settop(L, 3);
    const ListView list(L);
    const Value element = ReadValue(L, 3, list.Element());
    // The upper limit is size + 1, so inserting there appends. It is worked out after the
    // conversion, as in SetElement.
    list.Insert(Position(L, 2, list.Size() + 1), element);
    list.Written();
    return 0;
}

int RemoveElement(lua_State* L) {
    const ListView list(L);
    const size_t size = list.Size();
    const size_t removed = Position(L, 2, size);
    // A list of fixed size refuses this before anything has moved.
    list.Resize(size);
    // Closes the gap from the front: removing index 2 from a, b, c, d writes c to position 1 and d
    // to 2, and the resize below drops the leftover d.
    for (size_t position = removed; position + 1 < size; ++position) {
        list.Set(position, list.Get(position + 1));
    }
    list.Resize(size - 1);
    list.Written();
    return 0;
}

int ClearList(lua_State* L) {
    const ListView list(L);
    list.Resize(0);
    list.Written();
    return 0;
}

int CopyList(lua_State* L) {
    const Box& box = ViewAt(L, TypeKind::List);
    Lender lender(Lender::Term::Self);
    Push(L, *box.type, box.Address(), lender);
    return 1;
}

int GetEntry(lua_State* L) {
    const Box& box = ViewAt(L, TypeKind::Map);
    const Type& type = *box.type;
    Value key(*type.key, nullptr);
    // A key that cannot be converted to the map's key type reads as nil, just like a key that is
    // absent.
    void* value = Read(L, 2, *type.key, key.Address()) ? type.map->find(box.Address(), key.Address()) : nullptr;
    if (!value) {
        lua_pushnil(L);
    } else if (IsLive(*type.element)) {
        // The key is captured by value, since the view can outlive this call and must find its
        // entry again.
        PushLive(L, *type.element,
                 box.place.Part([&type, key](void* map) { return type.map->find(map, key.Address()); }));
        WatchAs(L, box);
    } else {
        Lender lender(Lender::Term::Self);
        Push(L, *type.element, value, lender);
    }
    return 1;
}

/// Nil erases.
int SetEntry(lua_State* L) {
    const Box& box = ViewAt(L, TypeKind::Map);
    const Type& type = *box.type;
    const Value key = ReadValue(L, 2, *type.key);
    if (lua_isnil(L, 3)) {
        type.map->erase(box.Address(), key.Address());
    } else {
        // Converted before insert runs, so a value that fails to convert leaves no half-made entry
        // behind.
        const Value value = ReadValue(L, 3, *type.element);
        type.element->assign(type.map->insert(box.Address(), key.Address()), value.Address());
    }
    box.Written();
    return 0;
}

int MapLength(lua_State* L) {
    const Box& box = ViewAt(L, TypeKind::Map);
    lua_pushnumber(L, static_cast<double>(box.type->map->size(box.Address())));
    return 1;
}

/// In the map's order, without those that reach Lua as nil.
int KeysOf(lua_State* L) {
    const Box& box = ViewAt(L, TypeKind::Map);
    lua_newtable(L);
    Lender lender(Lender::Term::Self);
    int count = 0;
    ForEachEntry(*box.type, box.Address(), [&](const void* key, const void*) {
        Push(L, *box.type->key, key, lender);
        // Only keys that are kept raise the count, so the resulting array has no holes.
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
        } else {
            lua_rawseti(L, -2, ++count);
        }
    });
    return 1;
}

std::string& BytesAt(lua_State* L) {
    return *static_cast<std::string*>(ViewAt(L, TypeKind::String).Address());
}

int GetByte(lua_State* L) {
    const std::string& bytes = BytesAt(L);
    const auto position = FindPosition(L, 2, bytes.size());
    if (!position) {
        return PushMethod(L);
    }
    // The cast matters where char is signed: byte 0xFF must reach Lua as 255, not -1.
    lua_pushinteger(L, static_cast<uint8_t>(bytes[*position]));
    return 1;
}

int SetByte(lua_State* L) {
    uint8_t byte = 0;
    ReadOrThrow(L, 3, TypeOf<uint8_t>(), &byte);
    // Fetched after the value is converted, and limited to the present size: unlike a list, bytes
    // do not grow by assignment.
    std::string& bytes = BytesAt(L);
    bytes[Position(L, 2, bytes.size())] = static_cast<char>(byte);
    return 0;
}

int BytesLength(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(BytesAt(L).size()));
    return 1;
}

int BytesToString(lua_State* L) {
    PushString(L, BytesAt(L));
    return 1;
}

/// From a string, or from a number of zero bytes.
int NewBytes(lua_State* L) {
    const auto bytes = std::make_shared<std::string>();
    // Tests the exact type, so the string "16" gives two bytes of text, while the number 16 gives
    // sixteen zero bytes.
    if (lua_type(L, 1) == LUA_TSTRING) {
        *bytes = ToStringView(L, 1);
    } else if (const auto size = ToInteger(L, 1); size && *size >= 0 && *size <= kMaxNewBytes) {
        bytes->resize(static_cast<size_t>(*size));
    } else {
        throw LuaError("invalid arguments to ctor method: Engine.Bytes.New");
    }
    PushIdentity(L, TypeOf<std::string>(), nullptr, {bytes});
    return 1;
}

// The empty entry at the end of each of these arrays is where luaL_setfuncs stops.
constexpr luaL_Reg kListMetamethods[] = {
    {"__index", CFunction<GetElement>}, {"__newindex", CFunction<SetElement>}, {"__len", CFunction<ListLength>}, {}};
constexpr luaL_Reg kListMethods[] = {{"Add", CFunction<AddElement>},         {"Insert", CFunction<InsertElement>},
                                     {"RemoveAt", CFunction<RemoveElement>}, {"Clear", CFunction<ClearList>},
                                     {"ToTable", CFunction<CopyList>},       {}};

constexpr luaL_Reg kMapMetamethods[] = {
    {"__index", CFunction<GetEntry>}, {"__newindex", CFunction<SetEntry>}, {"__len", CFunction<MapLength>}, {}};
/// Any name could be a key.
constexpr luaL_Reg kMapMethods[] = {{}};

constexpr luaL_Reg kBytesMetamethods[] = {{"__index", CFunction<GetByte>},
                                          {"__newindex", CFunction<SetByte>},
                                          {"__len", CFunction<BytesLength>},
                                          {"__tostring", CFunction<BytesToString>},
                                          {}};
constexpr luaL_Reg kBytesMethods[] = {{"ToString", CFunction<BytesToString>}, {}};

/// Leaves the metatable on the stack.
void DefineView(lua_State* L, int slot, const luaL_Reg* metamethods, const luaL_Reg* methods) {
    PushSlot(L, slot);
    AddBoxMetamethods(L, false);
    // The method table stays on top of the stack, so the second luaL_setfuncs pops it and makes it
    // the shared upvalue of the metamethods, where PushMethod looks.
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    luaL_setfuncs(L, metamethods, 1);
}

}  // namespace

void OpenViews(lua_State* L) {
    DefineView(L, kListMetaSlot, kListMetamethods, kListMethods);
    DefineView(L, kBytesMetaSlot, kBytesMetamethods, kBytesMethods);
    DefineView(L, kMapMetaSlot, kMapMetamethods, kMapMethods);
    // The fourth argument of TeachIteration, after the list, bytes and map metatables that the
    // calls above left on the stack in that order.
    lua_pushcfunction(L, CFunction<KeysOf>);
    CallRuntime(L, "TeachIteration", 4, 0);

    lua_pushcfunction(L, CFunction<NewBytes>);
    Publish(L, "Engine.Bytes.New");
}

}  // namespace engine::script
