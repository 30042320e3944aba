#pragma once

#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/script/internal/LuaApi.h"

namespace engine::script {

/// Where a C++ value lies that a script holds. It is looked for anew at each use, since its owner may have died or its
/// container changed.
struct Place {
    std::shared_ptr<void> owned;    ///< Points without owning at a value that lasts for ever.
    std::function<void*()> locate;  ///< Set instead, for a value that is part of something else.

    static Place Forever(void* address) { return {std::shared_ptr<void>(std::shared_ptr<void>(), address)}; }
    /// Owns a copy of `value`; the type's default when that is null.
    static Place CopyOf(const Type& type, const void* value);

    /// Null when the value has gone.
    void* Find() const { return locate ? locate() : owned.get(); }

    /// The part that `step` finds from this value's address.
    template <class Step>
    Place Part(Step step) const {
        return {nullptr, [whole = *this, step]() -> void* {
                    void* address = whole.Find();
                    return address ? step(address) : nullptr;
                }};
    }
};

/// The userdata of an engine object.
struct ObjectBox {
    static constexpr char kTag = 0;

    const void* tag = &kTag;
    ObjectId id;
    const Class* description = nullptr;
};

/// The userdata of any other instance, of a record, and of a view of a container or an event.
struct Box {
    static constexpr char kTag = 0;

    const void* tag = &kTag;
    const Type* type = nullptr;
    const Class* description = nullptr;  ///< Of an instance or a record.
    Place place;
    /// Of a view of a field's container whose description watches its writes: the hook, and where its owner is.
    void (*written)(void* self) = nullptr;
    Place owner;

    /// Throws when the value has gone.
    void* Address() const;
    bool Holds(const Type& wanted) const;
    /// Tells the owner of a watched container that a script has changed it.
    void Written() const {
        if (written) {
            if (void* self = owner.Find()) {
                written(self);
            }
        }
    }
};

/// Decides how long a script may use an address that it does not own.
class Lender {
public:
    enum class Term {
        Forever,
        Self,  ///< As long as the value at stack index 1 lasts.
        Call,  ///< As long as this lender.
    };

    explicit Lender(Term term) : m_term(term) {}

    Place Lend(lua_State* L, void* address);

private:
    Term m_term;
    std::shared_ptr<void> m_token;
};

/// Sets the state up for boxes, and adds `Engine.IsAlive`.
void OpenBoxes(lua_State* L);
/// Gives the table on top the metamethods that all boxes have. Those of engine objects need no finaliser.
void AddBoxMetamethods(lua_State* L, bool forEngineObjects);

/// Nil for a null or destroyed object.
void PushObject(lua_State* L, Object* object);
/// Pushes a new box. `description` is null unless the type is a class.
void PushBox(lua_State* L, const Type& type, const Class* description, Place place);
/// The same, but one address stays one Lua value.
void PushIdentity(lua_State* L, const Type& type, const Class* description, Place place);

/// Of an object's or any other box.
Place PlaceOf(lua_State* L, int index);
/// The class of the object, instance or record at `index`; null for anything else.
const Class* ClassAt(lua_State* L, int index);
/// For messages.
std::string TypeNameAt(lua_State* L, int index);

[[noreturn]] void ThrowDestroyed(const ObjectBox& box);

/// Null unless the value is a `wanted`. Throws when it was one, and has gone.
inline void* InstanceAt(lua_State* L, int index, const Class& wanted) {
    if (!wanted.IsObject()) {
        const auto* box = ToTagged<Box>(L, index);
        return box && box->description && box->description->IsA(wanted) ? box->Address() : nullptr;
    }
    const auto* box = ToTagged<ObjectBox>(L, index);
    if (!box) {
        return nullptr;
    }
    Object* object = Resolve(box->id);
    if (!object) {
        ThrowDestroyed(*box);
    }
    const Class& actual = object->GetClass();
    return &actual == &wanted || actual.IsA(wanted) ? object : nullptr;
}

void ForgetDestroyedObjects(lua_State* L);
int CountObjects(lua_State* L);

}  // namespace engine::script
