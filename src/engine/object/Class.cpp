/*
 * Keeps descriptions of classes at run time, and reaches fields, properties and methods through
 * untyped pointers. `Define` builds a description and files it by C++ type; `Register` is a
 * separate step that files it by name, and `Find` and `All` know a class only after that. `Get`,
 * `Set` and `Invoke` convert between `Value` and the member's own types, then use a thunk or the
 * field's address. A defined description is never freed, so pointers to it and views of its name
 * stay valid. Name lookups take no lock, so registration must be over before other threads search.
 */
#include "engine/object/Class.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/object/Object.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;  ///< Guards `defined`: a class may first be used on any thread.
    std::unordered_map<std::type_index, const Class*> defined;
    std::vector<const Class*> registered;
    std::unordered_map<std::string_view, const Class*> byFullName;
    std::unordered_map<std::string_view, const Class*> bySimpleName;  ///< Null where several share the name.
};

Registry& GetRegistry() {
    // The registry is never destroyed, so it can still be used while other statics are being torn
    // down at exit.
    static auto& registry = *new Registry;
    return registry;
}

Value CallForResult(const Callable& callable, void* self, void** arguments) {
    const Parameter& result = callable.signature->result;
    if (!result.type) {
        callable(self, arguments, nullptr);
        return {};
    }
    // A result passed by value needs a constructed object to assign to. For a reference the
    // storage stays empty, and the thunk writes the referred address into `address` itself. Either
    // way `address` then points at the result, which is boxed from there.
    Value storage = result.passing == Passing::Value ? Value(*result.type, nullptr) : Value();
    void* address = storage.Address();
    callable(self, arguments, result.passing == Passing::Value ? address : &address);
    Value boxed;
    Convert(*result.type, address, TypeOf<Value>(), &boxed);
    return boxed;
}

/// The instance that a parameter of the form `T&` stands for.
void* InstanceFor(const Class& wanted, const Value& argument) {
    if (wanted.IsObject()) {
        Object* object = argument.As<Handle<Object>>();
        // The result is a plain pointer that keeps nothing alive, so the argument must outlast the
        // call. A dead handle, or an instance of an unrelated class, gives null.
        return object && object->GetClass().IsA(wanted) ? object : nullptr;
    }
    const Type* type = argument.GetType();
    if (!type || type->kind != TypeKind::Shared || !type->shared->classOf) {
        return nullptr;
    }
    void* instance = type->shared->get(argument.Address()).get();
    return instance && type->shared->classOf(instance).IsA(wanted) ? instance : nullptr;
}

/// The address to pass for `argument`, which is converted into `storage` where that is needed.
void* PrepareArgument(const Type& type, const Value& argument, Value& storage) {
    if (type.kind != TypeKind::Instance) {
        storage = Value(type, nullptr);
        argument.ConvertTo(type, storage.Address());
        return storage.Address();
    }
    void* instance = InstanceFor(type.getClass(), argument);
    if (!instance) {
        throw Error("Expected a living {}.", type.Name());
    }
    return instance;
}

// With three parameters and one default, two or three arguments fit: 2 + 1 >= 3, but 1 + 1 is too
// few.
bool Accepts(const Member& method, size_t argumentCount) {
    const size_t most = method.call.signature->parameters.size();
    return argumentCount <= most && argumentCount + method.defaults.size() >= most;
}

// Searches from the class towards its root, so a derived member hides a base's member that matches
// too. Within one class the first one described wins.
template <class Predicate>
const Member* FindInLineage(const Class* description, Predicate matches) {
    for (; description; description = description->Base()) {
        for (const std::unique_ptr<Member>& member : description->Members()) {
            if (matches(*member)) {
                return member.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

const MemberMark* Member::FindMark(std::string_view markName) const {
    for (const MemberMark& mark : marks) {
        if (mark.name == markName) {
            return &mark;
        }
    }
    return nullptr;
}

Value MemberMark::Make() const {
    const Class* type = Class::Find(name);
    const Member* constructor = nullptr;
    // An unknown name, or a simple name that several classes share, leaves `type` null and ends in
    // the error below. The number of parameters must match exactly, without counting on defaults,
    // and the last match wins.
    for (const std::unique_ptr<Member>& member : type ? type->Members() : std::span<const std::unique_ptr<Member>>()) {
        if (member->kind == MemberKind::Constructor && member->call.signature->parameters.size() == arguments.size()) {
            constructor = member.get();
        }
    }
    if (!constructor) {
        throw Error("The mark {} names no class that can be made from {} arguments.", name, arguments.size());
    }
    return constructor->Invoke(nullptr, arguments);
}

Value Member::Get(void* self) const {
    if (kind == MemberKind::Property) {
        return CallForResult(call, self, nullptr);
    }
    if (kind != MemberKind::Field) {
        throw Error("{} is a method, and has no value.", name);
    }
    Value value;
    Convert(*type, FieldAddress(self), TypeOf<Value>(), &value);
    return value;
}

void Member::Set(void* self, const Type& valueType, const void* value) const {
    const bool isField = kind == MemberKind::Field;
    // A field marked both `ReadOnly` and `Saved` can still be set here, as loading needs that;
    // `ReadOnly` alone refuses. A property needs a setter.
    if (isField ? Has(ReadOnly) && !Has(Saved) : !setter) {
        throw Error("{} cannot be set.", name);
    }
    const auto convert = [&](const Type& toType, void* to) {
        if (!Convert(valueType, value, toType, to)) {
            throw Error("{} takes {}, not this {}.", name, toType.Name(), valueType.Name());
        }
    };
    if (isField) {
        convert(*type, FieldAddress(self));
        // Reached only after a successful conversion, so the owner does not hear of a failed one.
        Written(self);
        return;
    }
    const Parameter& parameter = setter.signature->parameters[0];
    void* argument = const_cast<void*>(value);
    Value converted;
    // A value of the right type is passed on without a copy. A setter that takes a reference gets
    // a copy all the same, so that it cannot write through the `const_cast` into the caller's
    // value.
    if (parameter.type != &valueType || parameter.passing == Passing::Reference) {
        converted = Value(*parameter.type, nullptr);
        argument = converted.Address();
        convert(*parameter.type, argument);
    }
    CallForResult(setter, self, &argument);
}

Value Member::Invoke(void* self, std::span<const Value> arguments) const {
    if (!call || !Accepts(*this, arguments.size())) {
        throw Error("{} cannot be called with {} arguments.", name, arguments.size());
    }
    const std::span<const Parameter> parameters = call.signature->parameters;
    // `defaults` belongs to the last parameters. With three parameters and one default this is 2,
    // so a missing third argument takes `defaults[0]`. `Accepts` has made sure that the
    // subtraction below does not go under zero.
    const size_t firstDefault = parameters.size() - defaults.size();
    // Sized in full beforehand, because `addresses` points into these values and a growing vector
    // would move them.
    std::vector<Value> storage(parameters.size());
    std::vector<void*> addresses(parameters.size());
    for (size_t index = 0; index < parameters.size(); ++index) {
        const Value& argument = index < arguments.size() ? arguments[index] : defaults[index - firstDefault];
        try {
            addresses[index] = PrepareArgument(*parameters[index].type, argument, storage[index]);
        } catch (const Error& error) {
            throw Error("Argument {} of {}: {}", index + 1, name, error.what());
        }
    }
    return CallForResult(call, self, addresses.data());
}

Class::Class(const Facts& facts) : m_facts(facts), m_fullName(detail::OutsideName(facts.spelling)) {
    // One `self` pointer serves the members of a class and of its bases, which works only if the
    // base lies at offset 0.
    if (facts.baseOffset != 0) {
        throw Error("{} must begin with its described base: name that first, and give it a virtual destructor.",
                    m_fullName);
    }
    // These are copies, so the base must be fully described by now: what it gained later would not
    // reach this class.
    if (const Class* base = facts.base) {
        m_executionOrder = base->m_executionOrder;
        m_lineage = base->m_lineage;
        m_requirements = base->m_requirements;
        m_saved = base->m_saved;
    }
    // A class stands last in its own lineage, at the index of its depth, so `IsA` needs one
    // comparison. For root, A, B, the test `B.IsA(A)` looks only at index 1 of B's lineage.
    m_lineage.push_back(this);
}

const Class& Class::Define(const Facts& facts) {
    std::unique_ptr<Class> description(new Class(facts));
    // Runs before the lock is taken, since a description that defines another class in turn would
    // otherwise lock the same mutex twice.
    facts.describe(*description);

    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    description->m_index = static_cast<int>(registry.defined.size());
    return *(registry.defined[*facts.typeInfo] = description.release());
}

const Class& detail::ClassAtRunTime(const std::type_info& type, const Class& fallback) {
    // Equal addresses settle the common case without the lock. Differing addresses may still mean
    // the same type, which the lookup by `type_index` then finds.
    if (&type == fallback.GetFacts().typeInfo) {
        return fallback;
    }
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.defined.find(type);
    // A run-time type without a description of its own is treated as the static type.
    return found != registry.defined.end() && found->second->IsA(fallback) ? *found->second : fallback;
}

void Class::Register(const Class& description) {
    if (description.Base()) {
        // Bases go first, which gives `All` its order. A base shared by several classes comes by
        // repeatedly, and returns early below after the first time.
        Register(*description.Base());
    }
    Registry& registry = GetRegistry();
    const auto [entry, isNew] = registry.byFullName.emplace(description.FullName(), &description);
    if (entry->second != &description) {
        throw Error("Two classes are named {}.", description.FullName());
    }
    if (!isNew) {
        return;
    }
    registry.registered.push_back(&description);
    if (const auto [simple, isOnly] = registry.bySimpleName.emplace(description.Name(), &description); !isOnly) {
        // The entry stays as null instead of being erased, so that a third class of the same name
        // does not pass for the only one.
        simple->second = nullptr;
    }
}

const Class* Class::Find(std::string_view name) {
    const Registry& registry = GetRegistry();
    // Full names are tried first: a class whose full name is just `Door` is found even where
    // `Game.Door` shares its simple name.
    for (const auto* index : {&registry.byFullName, &registry.bySimpleName}) {
        if (const auto found = index->find(name); found != index->end()) {
            return found->second;
        }
    }
    return nullptr;
}

std::span<const Class* const> Class::All() {
    return GetRegistry().registered;
}

std::string_view Class::Name() const {
    // Without a dot, `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole name is
    // returned.
    return std::string_view(m_fullName).substr(m_fullName.rfind('.') + 1);
}

std::vector<const Member*> Class::Fields() const {
    std::vector<const Member*> fields;
    for (const Class* level : m_lineage) {
        for (const std::unique_ptr<Member>& member : level->m_members) {
            if (member->kind == MemberKind::Field && !member->isStatic) {
                fields.push_back(member.get());
            }
        }
    }
    return fields;
}

const Member* Class::FindMember(std::string_view name) const {
    return FindInLineage(this, [name](const Member& member) { return member.name == name; });
}

// The argument count is part of the match, so an overload in a base is still found when the
// derived class has the name but takes another number of arguments.
const Member* Class::FindMethod(std::string_view name, size_t argumentCount) const {
    return FindInLineage(this, [name, argumentCount](const Member& member) {
        return member.kind == MemberKind::Method && member.name == name && Accepts(member, argumentCount);
    });
}

}  // namespace engine
