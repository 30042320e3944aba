/*
 * Fills in one `Class` from a chain of builder calls. Fields, properties and methods all end in
 * `Add`, which appends the member and also lists it as saved when its flags say so. Marks, write
 * hooks and defaults name no member: they apply to the one added last, so they must come before
 * the next is added. A call that breaks these rules throws an `Error` naming the class.
 */
#include "engine/object/ClassBuilder.h"

#include "engine/base/Error.h"

namespace engine {

void ClassBuilderBase::SetFullName(const char* fullName) {
    m_class.m_fullName = fullName;
}

void ClassBuilderBase::SetExecutionOrder(int order) {
    m_class.m_executionOrder = order;
}

void ClassBuilderBase::AddRequirement(const Class& (*required)()) {
    m_class.m_requirements.push_back(required);
}

void ClassBuilderBase::AddField(const char* name, const Type& type, ptrdiff_t offset, void* staticAddress,
                                MemberFlags flags) {
    Add({.name = name,
         .kind = MemberKind::Field,
         .flags = flags,
         .isStatic = staticAddress != nullptr,
         .type = &type,
         .offset = offset,
         .staticAddress = staticAddress});
}

void ClassBuilderBase::AddProperty(const char* name, const Callable& getter, const Callable& setter, bool isStatic,
                                   MemberFlags flags) {
    // The getter must not be empty, since its signature is read at once. The setter may be, which
    // leaves a property that can only be read.
    const bool isGetter = getter.signature->result.type && getter.signature->parameters.empty();
    if (!isGetter || (setter && setter.signature->parameters.size() != 1)) {
        throw Error("{}.{}: a getter takes nothing and a setter one value.", m_class.FullName(), name);
    }
    Add({.name = name,
         .kind = MemberKind::Property,
         .flags = flags,
         .isStatic = isStatic,
         .type = getter.signature->result.type,
         .call = getter,
         .setter = setter});
}

void ClassBuilderBase::AddMethod(const char* name, MemberKind kind, const Callable& call, bool isStatic,
                                 MemberFlags flags) {
    Add({.name = name, .kind = kind, .flags = flags, .isStatic = isStatic, .call = call});
}

void ClassBuilderBase::Add(Member member) {
    // A method has no setter, so flagging one as saved fails here just as a getter-only property
    // does.
    if (member.Has(Saved) && (member.isStatic || (member.kind != MemberKind::Field && !member.setter))) {
        throw Error("{}.{}: only an instance's fields and settable properties can be saved.", m_class.FullName(),
                    member.name);
    }
    // Each member has its own heap allocation, so the pointers in `m_saved` stay valid while
    // `m_members` grows.
    const Member& added = *m_class.m_members.emplace_back(std::make_unique<Member>(std::move(member)));
    if (added.Has(Saved)) {
        m_class.m_saved.push_back(&added);
    }
}

void ClassBuilderBase::AddMark(const char* name, std::initializer_list<Value> arguments) {
    if (m_class.m_members.empty()) {
        throw Error("{}: a mark must follow the member that it marks.", m_class.FullName());
    }
    m_class.m_members.back()->marks.push_back({name, std::vector<Value>(arguments)});
}

void ClassBuilderBase::SetWritten(void (*written)(void* self)) {
    Member* field = m_class.m_members.empty() ? nullptr : m_class.m_members.back().get();
    if (!field || field->kind != MemberKind::Field || field->isStatic) {
        throw Error("{}: a write hook must follow the field that it watches.", m_class.FullName());
    }
    field->written = written;
}

void ClassBuilderBase::SetDefaults(std::initializer_list<Value> defaults) {
    Member* method = m_class.m_members.empty() ? nullptr : m_class.m_members.back().get();
    // A property passes the `call` test through its getter, but that has no parameters, so a
    // single default is already too many.
    if (!method || !method->call || defaults.size() > method->call.signature->parameters.size()) {
        throw Error("{}: defaults must follow a method that has as many parameters.", m_class.FullName());
    }
    // Defaults align with the end of the parameter list: two defaults for three parameters start
    // at the second.
    const Parameter* parameter = method->call.signature->parameters.last(defaults.size()).data();
    for (const Value& given : defaults) {
        const Type& declared = *parameter++->type;
        // A view does not own its text, so the default is kept as a string that lives with the
        // member.
        const Type& type = declared.kind == TypeKind::StringView ? TypeOf<std::string>() : declared;
        Value& stored = method->defaults.emplace_back(type, nullptr);
        if (!given.IsEmpty() && !Convert(*given.GetType(), given.Address(), type, stored.Address())) {
            throw Error("{}.{}: a {} is no default for a {}.", m_class.FullName(), method->name,
                        given.GetType()->Name(), type.Name());
        }
    }
}

}  // namespace engine
