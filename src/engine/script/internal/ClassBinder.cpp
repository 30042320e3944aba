#include "engine/script/internal/ClassBinder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/script/LuaCallObserver.h"
#include "engine/script/LuaError.h"
#include "engine/script/internal/FastPaths.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

using Access = int (*)(lua_State* L, const Binding& binding);

int SelfSlots(const Member& member) {
    return member.isStatic ? 0 : 1;
}

void* FieldAddress(lua_State* L, const Binding& binding) {
    return binding.member->FieldAddress(binding.member->isStatic ? nullptr : binding.Self(L));
}

int GetField(lua_State* L, const Binding& binding) {
    const Member& field = *binding.member;
    void* address = FieldAddress(L, binding);
    Lender lender(field.isStatic ? Lender::Term::Forever : Lender::Term::Self);
    if (!field.isStatic && IsLive(*field.type)) {
        Place owner = PlaceOf(L, 1);
        PushLive(L, *field.type, owner.Part([&field](void* self) { return field.FieldAddress(self); }));
        if (auto* view = ToTagged<Box>(L, -1);
            field.written && view && (view->type->kind == TypeKind::List || view->type->kind == TypeKind::Map)) {
            view->written = field.written;
            view->owner = std::move(owner);
        }
    } else if (field.Has(ReadOnly)) {
        // A constant may lie in memory that cannot be written.
        Push(L, *field.type, address, lender);
    } else {
        PushBorrowed(L, *field.type, address, lender);
    }
    return 1;
}

int SetField(lua_State* L, const Binding& binding) {
    const Type& type = *binding.member->type;
    const int index = SelfSlots(*binding.member) + 1;
    Value value(type, nullptr);
    if (!Read(L, index, type, value.Address())) {
        binding.Refuse(DescribeMismatch(L, index, type));
    }
    const Member& field = *binding.member;
    void* self = field.isStatic ? nullptr : binding.Self(L);
    type.assign(field.FieldAddress(self), value.Address());
    field.Written(self);
    return 0;
}

int RefuseWrite(lua_State*, const Binding& binding) {
    binding.Refuse("it is read-only");
}

bool IsWritableField(const Member& member) {
    const Type& type = *member.type;
    return member.kind == MemberKind::Field && !member.Has(ReadOnly) && type.assign &&
           type.kind != TypeKind::StringView;
}

[[gnu::noinline]] int RunObserved(lua_State* L, const Binding& binding, Access access, LuaCallObserver& observer) {
    struct Ending {
        LuaCallObserver& observer;
        const std::string& key;
        ~Ending() { observer.OnCallEnd(key); }
    };
    observer.OnCallBegin(binding.Key());
    const Ending ending = {observer, binding.Key()};
    return access(L, binding);
}

template <Access access>
int RunBinding(lua_State* L) {
    const auto& binding = *static_cast<const Binding*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (LuaCallObserver* observer = LuaCallObserver::Installed()) [[unlikely]] {
        return RunObserved(L, binding, access, *observer);
    }
    return access(L, binding);
}

/// `fastPath` names the kind of fast path that Runtime.lua puts in front of the bound function, if any. `metatable` is
/// the stack index of the instances' metatable, or 0 for a static member.
template <Access access>
void AddFunction(lua_State* L, int table, Binding& binding, const char* fastPath = nullptr, int metatable = 0) {
    PushString(L, binding.name);
    if (fastPath) {
        lua_pushstring(L, fastPath);
    }
    lua_pushlightuserdata(L, &binding);
    lua_pushcclosure(L, CFunction<RunBinding<access>>, 1);
    if (fastPath) {
        lua_pushlightuserdata(L, &binding);
        if (metatable != 0) {
            lua_pushvalue(L, metatable);
        } else {
            lua_pushnil(L);
        }
        CallRuntime(L, "FastPath", 4, 1);
    }
    lua_rawset(L, table);
}

bool HasKey(lua_State* L, int table, std::string_view name) {
    const StackScope scope(L);
    PushString(L, name);
    lua_rawget(L, table);
    return !lua_isnil(L, -1);
}

bool HasSignature(const Binding& binding, const Member& method) {
    return std::any_of(binding.overloads.begin(), binding.overloads.end(), [&](const Candidate& known) {
        return known.callable.signature == method.call.signature && known.HasSelf() != method.isStatic;
    });
}

void PublishEnumeration(lua_State* L, const EnumInfo& enumeration) {
    lua_createtable(L, 0, static_cast<int>(enumeration.entries.size()));
    for (const EnumInfo::Entry& entry : enumeration.entries) {
        PushString(L, entry.name);
        lua_pushnumber(L, static_cast<double>(entry.value));
        lua_rawset(L, -3);
    }
    Publish(L, enumeration.fullName);
}

/// The namespace table of `holder`, when it can learn of the class there: it has no metatable of its own.
bool PushWaitingScope(lua_State* L, const Class& holder) {
    PushScope(L, holder.FullName());
    if (lua_getmetatable(L, -1)) {
        PushSlot(L, kWaitingMetaSlot);
        const bool isWaiting = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        if (!isWaiting) {
            lua_pop(L, 1);
            return false;
        }
    } else {
        PushSlot(L, kWaitingMetaSlot);
        lua_setmetatable(L, -2);
    }
    return true;
}

/// The names that a namespace table still waits for, each to its class, or nil.
void PushWaitingNames(lua_State* L, int scope) {
    PushSlot(L, kWaitingSlot);
    lua_pushvalue(L, scope);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

int PublishWaitingClass(lua_State* L) {
    Vm::Of(L).Classes().PublishWaiting(L, *static_cast<const Class*>(lua_touserdata(L, 1)));
    return 0;
}

/// Binds the members of a class table that waits for them, whose metatable then is its own. False for another table.
bool BindPending(lua_State* L, int table) {
    const Class* description = ClassBinder::DescriptionOf(L, table);
    if (description) {
        Vm::Of(L).Classes().PushMetatable(L, *description);
        lua_pop(L, 1);
    }
    return description;
}

int IndexPending(lua_State* L) {
    lua_settop(L, 2);
    if (BindPending(L, 1)) {
        lua_gettable(L, 1);
    } else {
        lua_rawget(L, 1);
    }
    return 1;
}

int AssignPending(lua_State* L) {
    lua_settop(L, 3);
    if (BindPending(L, 1)) {
        lua_settable(L, 1);
    } else {
        lua_rawset(L, 1);
    }
    return 0;
}

int BindPendingClass(lua_State* L) {
    BindPending(L, 1);
    return 0;
}

/// Made at the size that every class takes, rather than grown again and again, with what it holds already.
void MakeClassesTable(lua_State* L, size_t classCount) {
    PushSlot(L, kClassesSlot);
    lua_createtable(L, 0, static_cast<int>(classCount));
    for (lua_pushnil(L); lua_next(L, -3) != 0;) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
    PopToSlot(L, kClassesSlot);
    lua_pop(L, 1);
}

void MakePendingMetatable(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, CFunction<IndexPending>);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, CFunction<AssignPending>);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, -1);
    PopToSlot(L, kPendingMetaSlot);
    lua_pushcfunction(L, CFunction<BindPendingClass>);
    CallRuntime(L, "TeachPending", 2, 0);
}

}  // namespace

namespace {

/// What a class or an enumeration is published with: a class waits with its namespace, a type nested in a class waits
/// with the outermost class, and the rest are published at once. Classes are many and namespaces few, so the answers
/// are worked out once a namespace.
class PublishingPlan {
public:
    /// Classes that wait in one namespace, in the order of registration.
    struct Scope {
        std::string_view name;
        std::vector<const Class*> classes;
    };

    PublishingPlan(std::span<const Class* const> classes, std::span<const EnumInfo* const> enumerations) {
        m_scopes.reserve(classes.size() / 8);
        m_classScopes.reserve(classes.size());
        for (size_t each = 0; each < classes.size(); ++each) {
            // The descriptions lie all over the heap, and have long left the cache: those a few ahead are fetched
            // while this one is worked on.
            if (each + kFetchAhead < classes.size()) {
                __builtin_prefetch(classes[each + kFetchAhead]);
            }
            if (each + kFetchAhead / 2 < classes.size()) {
                __builtin_prefetch(classes[each + kFetchAhead / 2]->FullName().data());
            }
            m_classScopes.push_back(ScopeOf(classes[each]->FullName()));
        }
        for (const EnumInfo* enumeration : enumerations) {
            m_enumerationScopes.push_back(ScopeOf(enumeration->fullName));
        }
        // Of all the types, only those that a namespace begins with can hold others. Class names are one to a class.
        for (auto& [name, type] : m_prefixes) {
            if (const Class* description = Class::Find(name); description && description->FullName() == name) {
                type = description;
            }
        }
        for (const EnumInfo* enumeration : enumerations) {
            if (const auto prefix = m_prefixes.find(enumeration->fullName);
                prefix != m_prefixes.end() && !prefix->second) {
                prefix->second = nullptr;
            }
        }
        for (Scope& scope : m_scopes) {
            m_holders.push_back(HolderOfScope(scope.name));
        }
    }

    /// The class that the `index`th class waits with, itself included, or null when it is published at once.
    const Class* HolderOfClass(size_t index, const Class& description) const {
        const size_t scope = m_classScopes[index];
        if (scope == kGlobal) {
            return nullptr;
        }
        const std::optional<const Class*>& holder = m_holders[scope];
        return holder ? *holder : &description;
    }

    /// The class that the `index`th enumeration waits with, or null when it is published at once.
    const Class* HolderOfEnumeration(size_t index) const {
        const size_t scope = m_enumerationScopes[index];
        return scope == kGlobal ? nullptr : m_holders[scope].value_or(nullptr);
    }

    void AddWaiting(size_t index, const Class& description) {
        m_scopes[m_classScopes[index]].classes.push_back(&description);
    }

    /// In the order in which their first types were registered.
    std::span<const Scope> Scopes() const { return m_scopes; }

private:
    static constexpr size_t kGlobal = SIZE_MAX;
    static constexpr size_t kFetchAhead = 8;

    size_t ScopeOf(std::string_view name) {
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) {
            return kGlobal;
        }
        const std::string_view scope = name.substr(0, dot);
        // Types are registered a folder at a time, so most share the namespace of the one before.
        if (!m_scopes.empty() && m_scopes[m_lastScope].name == scope) {
            return m_lastScope;
        }
        const auto [known, isNew] = m_scopeIndex.try_emplace(scope, m_scopes.size());
        if (isNew) {
            m_scopes.push_back({.name = scope, .classes = {}});
            for (size_t dot = scope.find('.');; dot = scope.find('.', dot + 1)) {
                m_prefixes.try_emplace(scope.substr(0, dot));
                if (dot == std::string_view::npos) {
                    break;
                }
            }
        }
        m_lastScope = known->second;
        return m_lastScope;
    }

    /// Empty when the types in `scope` nest in no type; else the outermost type, which holds nothing when it is a
    /// global or no class.
    std::optional<const Class*> HolderOfScope(std::string_view scope) const {
        for (size_t dot = scope.find('.');; dot = scope.find('.', dot + 1)) {
            const std::string_view prefix = scope.substr(0, dot);
            if (const std::optional<const Class*>& type = m_prefixes.at(prefix)) {
                return prefix.find('.') == std::string_view::npos ? nullptr : *type;
            }
            if (dot == std::string_view::npos) {
                return std::nullopt;
            }
        }
    }

    std::unordered_map<std::string_view, size_t> m_scopeIndex;
    std::vector<Scope> m_scopes;
    size_t m_lastScope = 0;
    /// Each beginning of a namespace's name, to the type of that name, if any; an enumeration holds nothing.
    std::unordered_map<std::string_view, std::optional<const Class*>> m_prefixes;
    std::vector<std::optional<const Class*>> m_holders;  ///< By scope.
    std::vector<size_t> m_classScopes;
    std::vector<size_t> m_enumerationScopes;
};

}  // namespace

/// Binding every class costs a state's start more than all else in it, and scripts use few of them. So a class in a
/// namespace, with the types nested in it, is published when a script first reaches its name there, and any class
/// table is bound when a script first reads, writes or calls through it. The globals stay plain: scripts give them
/// metatables of their own.
void ClassBinder::PublishAll(lua_State* L) {
    const std::span<const Class* const> classes = Class::All();
    const std::span<const EnumInfo* const> enumerations = EnumInfo::All();
    PublishingPlan plan(classes, enumerations);

    MakeClassesTable(L, classes.size());
    MakePendingMetatable(L);
    PushWeakKeyTable(L);
    lua_pushvalue(L, -1);
    PopToSlot(L, kWaitingSlot);
    lua_pushcfunction(L, CFunction<PublishWaitingClass>);
    CallRuntime(L, "TeachWaiting", 2, 1);
    PopToSlot(L, kWaitingMetaSlot);

    m_tables.reserve(classes.size());
    std::vector<bool> isEager(classes.size());
    for (size_t each = 0; each < classes.size(); ++each) {
        const Class* description = classes[each];
        const Class* holder = plan.HolderOfClass(each, *description);
        if (holder == description) {
            plan.AddWaiting(each, *description);
        } else if (holder) {
            m_nested[holder].classes.push_back(description);
        } else {
            isEager[each] = true;
        }
    }
    std::vector<const EnumInfo*> eagerEnumerations;
    for (size_t each = 0; each < enumerations.size(); ++each) {
        if (const Class* holder = plan.HolderOfEnumeration(each)) {
            m_nested[holder].enumerations.push_back(enumerations[each]);
        } else {
            eagerEnumerations.push_back(enumerations[each]);
        }
    }
    // A namespace's tables are made as its first class would make them, so they come in the same order as classes do.
    std::unordered_set<const Class*> refused;
    for (const PublishingPlan::Scope& scope : plan.Scopes()) {
        if (!scope.classes.empty() && !Wait(L, scope.classes)) {
            refused.insert(scope.classes.begin(), scope.classes.end());
        }
    }
    for (size_t each = 0; each < classes.size(); ++each) {
        if (isEager[each] || refused.contains(classes[each])) {
            PublishWaiting(L, *classes[each]);
        }
    }
    for (const EnumInfo* enumeration : eagerEnumerations) {
        PublishEnumeration(L, *enumeration);
    }
}

bool ClassBinder::Wait(lua_State* L, std::span<const Class* const> classes) {
    const StackScope scope(L);
    if (!PushWaitingScope(L, *classes.front())) {
        return false;
    }
    const int namespaceTable = lua_gettop(L);
    PushWaitingNames(L, namespaceTable);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 0, static_cast<int>(classes.size()));
        PushSlot(L, kWaitingSlot);
        lua_pushvalue(L, namespaceTable);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    for (const Class* holder : classes) {
        PushString(L, holder->Name());
        lua_pushlightuserdata(L, const_cast<Class*>(holder));
        lua_rawset(L, -3);
    }
    return true;
}

void ClassBinder::PublishWaiting(lua_State* L, const Class& holder) {
    PublishPending(L, holder);
    const auto nested = m_nested.find(&holder);
    if (nested == m_nested.end()) {
        return;
    }
    const Nested types = std::move(nested->second);
    m_nested.erase(nested);
    for (const Class* description : types.classes) {
        PublishPending(L, *description);
    }
    for (const EnumInfo* enumeration : types.enumerations) {
        PublishEnumeration(L, *enumeration);
    }
}

void ClassBinder::PublishPending(lua_State* L, const Class& description) {
    const auto index = static_cast<size_t>(description.Index());
    if (index < m_tables.size() && m_tables[index].classTable != 0) {
        PushSlot(L, m_tables[index].classTable);
        Publish(L, description.FullName());
        return;
    }
    lua_newtable(L);
    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<Class*>(&description));
    lua_rawset(L, -3);
    lua_pop(L, 1);
    PushSlot(L, kPendingMetaSlot);
    lua_setmetatable(L, -2);
    m_tables.resize(std::max(m_tables.size(), index + 1));
    lua_pushvalue(L, -1);
    m_tables[index].classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    Publish(L, description.FullName());
}

void ClassBinder::PushClassTable(lua_State* L, const Class& description) {
    PushSlot(L, TablesOf(L, description).classTable);
}

void ClassBinder::PushMetatable(lua_State* L, const Class& description) {
    PushSlot(L, TablesOf(L, description).metatable);
}

const Class* ClassBinder::DescriptionOf(lua_State* L, int index) {
    const StackScope scope(L);
    const int value = AbsoluteIndex(L, index);
    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, value);
    lua_rawget(L, -2);
    return static_cast<const Class*>(lua_touserdata(L, -1));
}

ClassBinder::Tables ClassBinder::TablesOf(lua_State* L, const Class& description) {
    const auto index = static_cast<size_t>(description.Index());
    if (index >= m_tables.size() || m_tables[index].metatable == 0) {
        const int pending = index < m_tables.size() ? m_tables[index].classTable : 0;
        const Tables tables = Bind(L, description, pending);
        m_tables.resize(std::max(m_tables.size(), index + 1));
        m_tables[index] = tables;
    }
    return m_tables[index];
}

ClassBinder::Tables ClassBinder::Bind(lua_State* L, const Class& description, int classTable) {
    // The arguments of Runtime.DefineClass, in order.
    enum { kName = 1, kBase, kMetatable, kClass, kGetters, kSetters, kStaticGetters, kStaticSetters };

    const StackScope scope(L);
    const int base = scope.Base();
    Lender lender(Lender::Term::Forever);
    PushString(L, description.FullName());
    Push(L, description.Base(), lender);
    for (int table = kMetatable; table <= kStaticSetters; ++table) {
        if (table == kClass && classTable != 0) {
            PushSlot(L, classTable);
        } else {
            lua_newtable(L);
        }
    }

    for (const auto& member : description.Members()) {
        if (member->Has(Scripted) && member->type) {
            BindVariable(L, base + (member->isStatic ? kStaticGetters : kGetters), base + kMetatable, description,
                         *member);
        } else if (member->Has(Scripted) && !HasKey(L, base + kClass, member->name)) {
            BindMethod(L, base + kClass, base + kMetatable, description, *member);
        }
    }

    PushSlot(L, kClassesSlot);
    lua_pushvalue(L, base + kClass);
    lua_pushlightuserdata(L, const_cast<Class*>(&description));
    lua_rawset(L, -3);
    lua_pop(L, 1);

    Tables tables = {.classTable = classTable};
    if (classTable == 0) {
        lua_pushvalue(L, base + kClass);
        tables.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(L, base + kMetatable);
    AddBoxMetamethods(L, description.IsObject());
    tables.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushboolean(L, description.IsObject());
    CallRuntime(L, "DefineClass", kStaticSetters + 1, 0);
    return tables;
}

/// Overloads add to those of the bases, but a constructor is only its own class's.
void ClassBinder::BindMethod(lua_State* L, int classTable, int metatable, const Class& description,
                             const Member& member) {
    Binding& binding = m_bindings.emplace_back(description, member);
    for (const Class* owner = &description; owner; owner = member.name == "New" ? nullptr : owner->Base()) {
        for (const auto& method : owner->Members()) {
            if (method->name == member.name && method->Has(Scripted) && !method->type &&
                !HasSignature(binding, *method)) {
                binding.overloads.emplace_back(method->call, SelfSlots(*method) + 1, method->defaults);
            }
        }
    }
    AddFunction<InvokeBest>(L, classTable, binding, FastGetter(binding), metatable);
}

/// The table of setters lies right above that of the getters.
void ClassBinder::BindVariable(lua_State* L, int getters, int metatable, const Class& description,
                               const Member& member) {
    const int setters = getters + 1;
    const int self = member.isStatic ? 0 : metatable;
    Binding& reading = m_bindings.emplace_back(description, member);
    if (member.kind == MemberKind::Field) {
        AddFunction<GetField>(L, getters, reading);
    } else {
        reading.overloads.emplace_back(member.call, SelfSlots(member) + 1);
        AddFunction<InvokeBest>(L, getters, reading, FastGetter(reading), self);
    }

    if (IsWritableField(member)) {
        AddFunction<SetField>(L, setters, reading);
    } else if (member.setter && !member.Has(ReadOnly)) {
        Binding& writing = m_bindings.emplace_back(description, member);
        writing.overloads.emplace_back(member.setter, SelfSlots(member) + 1);
        AddFunction<InvokeBest>(L, setters, writing, FastSetter(writing), self);
    } else {
        AddFunction<RefuseWrite>(L, setters, reading);
    }
}

}  // namespace engine::script
