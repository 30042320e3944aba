/*
 * Wraps C++ values and engine objects as Lua userdata, and finds the way back to their addresses.
 * An `ObjectBox` holds an object's id and resolves it at each use; a `Box` holds a `Place`, which
 * finds null once its value has gone. `PushObject` and `PushIdentity` look in a table first, so
 * that the same thing comes back as the same userdata. `OpenBoxes` has to run before
 * `PushIdentity`, whose table it creates. A `Lender` decides how long a lent address stays usable.
 */
#include "engine/script/internal/Box.h"

#include <new>

#include "engine/script/LuaError.h"
#include "engine/script/internal/Int64.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

/// Null for a value that has gone, and for one that is no box.
void* AddressAt(lua_State* L, int index) {
    if (const auto* box = ToTagged<ObjectBox>(L, index)) {
        return Resolve(box->id);
    }
    const auto* box = ToTagged<Box>(L, index);
    return box ? box->place.Find() : nullptr;
}

int IsAlive(lua_State* L) {
    lua_pushboolean(L, AddressAt(L, 1) != nullptr);
    return 1;
}

// The types are compared too, because a record and its first field can share an address. A value
// that has gone equals no other box. Lua calls this only for two different userdata, so a box
// still equals itself.
int Equals(lua_State* L) {
    const void* address = AddressAt(L, 1);
    const auto* left = ToTagged<Box>(L, 1);
    const auto* right = ToTagged<Box>(L, 2);
    lua_pushboolean(L, left && right && left->type == right->type && address && address == AddressAt(L, 2));
    return 1;
}

int ToString(lua_State* L) {
    const void* address = AddressAt(L, 1);
    if (!address) {
        lua_pushliteral(L, "null");
    } else if (ToTagged<ObjectBox>(L, 1)) {
        PushString(L, fmt::format("{} ({})", static_cast<const Object*>(address)->Name(), TypeNameAt(L, 1)));
    } else {
        PushString(L, TypeNameAt(L, 1));
    }
    return 1;
}

/// Leaves the box empty rather than destroyed: another finaliser may still reach it.
int Finalize(lua_State* L) {
    if (auto* box = ToTagged<Box>(L, 1)) {
        // The locals hold on to both places until the block ends. Whatever their release sets off
        // then finds the box already empty.
        const Place released = std::exchange(box->place, {});
        const Place releasedOwner = std::exchange(box->owner, {});
        box->written = nullptr;
    }
    return 0;
}

// Serves only types without a class, since `PushBox` takes a class's own metatable first.
int MetatableSlotOf(TypeKind kind) {
    switch (kind) {
        case TypeKind::List:
            return kListMetaSlot;
        case TypeKind::Map:
            return kMapMetaSlot;
        case TypeKind::String:
            return kBytesMetaSlot;
        default:
            return kEventMetaSlot;
    }
}

void SetClass(lua_State* L, const Class& description) {
    Vm::Of(L).Classes().PushMetatable(L, description);
    lua_setmetatable(L, -2);
}

/// Whether the box that an address had before can go on standing for it.
bool CanReuse(const Box* box, const Type& type, const void* address) {
    // A box whose value has gone finds null, so a new value at the same address gets a new box.
    // The type has to fit as well, as one address can stand for values of different types.
    return box && box->Holds(type) && box->place.Find() == address;
}

}  // namespace

Place Place::CopyOf(const Type& type, const void* value) {
    const auto copy = std::make_shared<Value>(type, value);
    // The pointer shares ownership of the whole `Value` but points at its content, so the copy
    // lives as long as any `Place` made from this one.
    return {std::shared_ptr<void>(copy, copy->Address())};
}

void* Box::Address() const {
    void* address = place.Find();
    if (!address) {
        throw LuaError("this {} no longer exists", type->Name());
    }
    return address;
}

// A box of a derived class passes for its base. Types of other kinds, such as lists, have to be
// the very same type.
bool Box::Holds(const Type& wanted) const {
    const bool wantsClass = wanted.kind == TypeKind::Record || wanted.kind == TypeKind::Instance;
    return type == &wanted || (wantsClass && description && description->IsA(wanted.getClass()));
}

Place Lender::Lend(lua_State* L, void* address) {
    if (m_term == Term::Forever) {
        return Place::Forever(address);
    }
    if (m_term == Term::Self) {
        // An owner that has moved, as the element of a list can, has left the address behind.
        const Place owner = PlaceOf(L, 1);
        return owner.Part([address, was = owner.Find()](void* now) { return now == was ? address : nullptr; });
    }
    // The first loan makes the token and later ones share it. The places hold it only weakly, so
    // all of them find null as soon as the lender lets go of it.
    if (!m_token) {
        m_token = std::make_shared<char>();
    }
    return {nullptr, [address, token = std::weak_ptr(m_token)] { return token.expired() ? nullptr : address; }};
}

void OpenBoxes(lua_State* L) {
    // Weak values let Lua collect a box that nothing else uses, although it is listed here.
    PushWeakValueTable(L);
    PopToSlot(L, kIdentitiesSlot);
    lua_pushcfunction(L, CFunction<IsAlive>);
    Publish(L, "Engine.IsAlive");
}

void AddBoxMetamethods(lua_State* L, bool forEngineObjects) {
    lua_pushcfunction(L, CFunction<ToString>);
    lua_setfield(L, -2, "__tostring");
    // Boxes of engine objects need neither: they hold an id instead of a `Place`, and `PushObject`
    // gives one userdata per object, so Lua's own comparison is enough.
    if (!forEngineObjects) {
        constexpr luaL_Reg kFunctions[] = {{"__gc", CFunction<Finalize>}, {"__eq", CFunction<Equals>}, {}};
        luaL_setfuncs(L, kFunctions, 0);
    }
}

void PushObject(lua_State* L, Object* object) {
    if (!object || !object->IsAlive()) {
        lua_pushnil(L);
        return;
    }
    const auto slot = static_cast<int>(object->Id().slot);
    PushSlot(L, kObjectsSlot);
    lua_rawgeti(L, -1, slot);
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, -1));
    // Slots are reused. When a new object takes slot 5, the box listed there still has the old id,
    // so a new box replaces it in the table, while scripts that hold the old one keep a box for
    // the old object.
    if (!box || box->id != object->Id()) {
        lua_pop(L, 1);
        box = new (lua_newuserdata(L, sizeof(ObjectBox))) ObjectBox{.id = object->Id()};
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, slot);
    }
    // Also when an object of another class has taken over the identity.
    if (box->description != &object->GetClass()) {
        // A newly made box gets its metatable here too.
        box->description = &object->GetClass();
        SetClass(L, object->GetClass());
    }
    // Moves the box over the table below it, so that the stack grows by exactly one value.
    lua_replace(L, -2);
}

void PushBox(lua_State* L, const Type& type, const Class* description, Place place) {
    // The metatable is fetched before the box exists. Nothing that can raise then stands between
    // building the box and attaching the metatable, whose `__gc` releases its places.
    if (description) {
        Vm::Of(L).Classes().PushMetatable(L, *description);
    } else {
        PushSlot(L, MetatableSlotOf(type.kind));
    }
    new (lua_newuserdata(L, sizeof(Box))) Box{.type = &type, .description = description, .place = std::move(place)};
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

void PushIdentity(lua_State* L, const Type& type, const Class* description, Place place) {
    // Found before `place` is moved away, as the address is also the key in the table.
    void* address = place.Find();
    PushSlot(L, kIdentitiesSlot);
    lua_pushlightuserdata(L, address);
    lua_rawget(L, -2);
    if (auto* known = ToTagged<Box>(L, -1); CanReuse(known, type, address)) {
        // A value may first be lent for one call and later be pushed with an owner. The known box
        // then takes over the new place, so that scripts holding it do not lose the value when the
        // loan ends.
        const bool lastsLonger = !place.locate && known->place.owned.use_count() == 0;
        if (lastsLonger) {
            known->place = std::move(place);
        }
    } else {
        lua_pop(L, 1);
        PushBox(L, type, description, std::move(place));
        lua_pushlightuserdata(L, address);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_replace(L, -2);
}

// For an engine object the place looks the id up each time and keeps nothing alive. For a box it
// is a copy, which shares any ownership the box has.
Place PlaceOf(lua_State* L, int index) {
    if (const auto* box = ToTagged<ObjectBox>(L, index)) {
        return {nullptr, [id = box->id]() -> void* { return Resolve(id); }};
    }
    const auto* box = ToTagged<Box>(L, index);
    return box ? box->place : Place();
}

// A destroyed object is answered with the class its box last had, so that error messages can still
// name it.
const Class* ClassAt(lua_State* L, int index) {
    if (const auto* box = ToTagged<ObjectBox>(L, index)) {
        const Object* object = Resolve(box->id);
        return object ? &object->GetClass() : box->description;
    }
    const auto* box = ToTagged<Box>(L, index);
    return box ? box->description : nullptr;
}

void ThrowDestroyed(const ObjectBox& box) {
    throw LuaError("this {} has been destroyed", box.description->FullName());
}

std::string TypeNameAt(lua_State* L, int index) {
    if (const Class* description = ClassAt(L, index)) {
        return description->FullName();
    }
    if (const auto* box = ToTagged<Box>(L, index)) {
        return box->type->Name();
    }
    return IsInt64(L, index) ? "64-bit integer" : luaL_typename(L, index);
}

void ForgetDestroyedObjects(lua_State* L) {
    const StackScope scope(L);
    PushSlot(L, kObjectsSlot);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        if (!AddressAt(L, -1)) {
            // The key is copied because `lua_rawset` consumes it and `lua_next` needs the
            // original. With the copy and nil on top, the table is at -5. Lua allows clearing an
            // existing field during a traversal.
            lua_pushvalue(L, -2);
            lua_pushnil(L);
            lua_rawset(L, -5);
        }
    }
}

// Counts entries without resolving them, so destroyed objects that are still listed are included.
int CountObjects(lua_State* L) {
    const StackScope scope(L);
    PushSlot(L, kObjectsSlot);
    int count = 0;
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
        ++count;
    }
    return count;
}

}  // namespace engine::script
