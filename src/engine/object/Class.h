#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/Value.h"

namespace engine {

/// Who may reach a member. Messages, timed calls and animation reach every described member by its name.
enum MemberFlags : uint8_t {
    ByName = 0,
    Saved = 1,     ///< Loaded from content, and copied with its object.
    Scripted = 2,  ///< Visible to scripts.
    ReadOnly = 4,  ///< Scripts may not assign to this field.
};

constexpr MemberFlags operator|(MemberFlags left, MemberFlags right) {
    return static_cast<MemberFlags>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}

/// A function or method behind one thunk, which all of the same class and signature share.
struct Callable {
    using Thunk = void (*)(const Callable& callable, void* self, void** arguments, void* result);

    Thunk thunk = nullptr;
    const Signature* signature = nullptr;
    alignas(void*) std::byte target[2 * sizeof(void*)] = {};

    explicit operator bool() const { return thunk != nullptr; }

    /// `arguments[i]` points at a value of parameter i's type. For a result passed by value, `result` points at a
    /// constructed value to assign to; for a reference, at a `void*` that receives the address.
    void operator()(void* self, void** arguments, void* result) const { thunk(*this, self, arguments, result); }
};

enum class MemberKind : uint8_t { Field, Property, Method, Constructor };

/// A named mark on a member, with its arguments, that code reads at run time: a field that a writer leaves out, a
/// slider's bounds for an editor.
struct MemberMark {
    std::string_view name;
    std::vector<Value> arguments;

    /// The mark as an object of the registered class of its name, made by that class's `New` from the arguments.
    /// Throws when there is no such class, or no constructor takes the arguments.
    Value Make() const;
};

/// One line of a class's description. It lives as long as the process. Overloads are members with the same name.
struct Member {
    std::string_view name;
    MemberKind kind = MemberKind::Field;
    MemberFlags flags = ByName;
    bool isStatic = false;
    const Type* type = nullptr;  ///< Of a field or a property.

    ptrdiff_t offset = 0;           ///< Of a field.
    void* staticAddress = nullptr;  ///< Of a static field.
    Callable call;                  ///< A method, a constructor (named "New", and static), or a property's getter.
    Callable setter;                ///< Its one parameter need not be of `type`: a view may set a string.
    std::vector<Value> defaults;    ///< Of the last parameters, already of their types. A view's is a string.
    std::vector<MemberMark> marks;  ///< In the order described.
    /// Of a field: called with `self` after a script, `Set` or a script's view of the container it holds has changed
    /// it, so that an owner that keeps what it reads of the field elsewhere hears of the change.
    void (*written)(void* self) = nullptr;

    bool Has(MemberFlags flag) const { return (flags & flag) != 0; }
    /// The first mark of that name, or null.
    const MemberMark* FindMark(std::string_view markName) const;
    bool HasMark(std::string_view markName) const { return FindMark(markName) != nullptr; }
    void* FieldAddress(void* self) const { return isStatic ? staticAddress : static_cast<std::byte*>(self) + offset; }

    /// The general way to a field or a property, converting as `Convert` does. Throws when that fails.
    Value Get(void* self) const;
    void Set(void* self, const Type& valueType, const void* value) const;
    void Set(void* self, const Value& value) const { Set(self, TypeOf<Value>(), &value); }
    void Written(void* self) const {
        if (written) {
            written(self);
        }
    }

    /// Calls a method, converting the arguments and adding defaults. Throws when they do not fit.
    Value Invoke(void* self, std::span<const Value> arguments = {}) const;
};

/// The description of a class, which drives loading, copying, scripts, messages and animation. It lives as long as the
/// process. A class begins with its described base, so one `void*` serves as `self` for the members of both.
class Class {
public:
    /// What C++ knows of the class.
    struct Facts {
        const char* spelling = nullptr;
        const std::type_info* typeInfo = nullptr;
        const Type* type = nullptr;
        const Class* base = nullptr;
        ptrdiff_t baseOffset = 0;
        bool isObject = false;
        uint32_t traits = 0;                              ///< For the folder that owns the root of the family.
        const void* hooks = nullptr;                      ///< The same: calls that it makes without the vtable.
        Object* (*newObject)() = nullptr;                 ///< For `CreateObject`. Null without a default constructor.
        std::shared_ptr<void> (*makeShared)() = nullptr;  ///< The same for classes that are no `Object`.
        std::shared_ptr<void> (*share)(void*) = nullptr;  ///< Set when it has `weak_from_this`. May give null.
        const Class& (*classOf)(const void*) = nullptr;   ///< Of an instance at run time. Set when it is polymorphic.
        void (*describe)(Class& description) = nullptr;
    };

    /// For `ClassOf`.
    static const Class& Define(const Facts& facts);

    /// Makes the class and its bases known by name, to scripts and content.
    static void Register(const Class& description);
    /// By full name, or by simple name where only one class has it. Null when there is none.
    static const Class* Find(std::string_view name);
    /// The registered classes, each after its base.
    static std::span<const Class* const> All();

    const std::string& FullName() const { return m_fullName; }  ///< "BraskClient.Net.NetworkManager"
    std::string_view Name() const;                              ///< "NetworkManager"
    const Facts& GetFacts() const { return m_facts; }
    const Type& GetType() const { return *m_facts.type; }
    const Class* Base() const { return m_facts.base; }
    bool IsObject() const { return m_facts.isObject; }
    /// Counts the defined classes from 0, for side tables.
    int Index() const { return m_index; }

    bool IsA(const Class& other) const {
        const size_t depth = other.m_lineage.size() - 1;
        return depth < m_lineage.size() && m_lineage[depth] == &other;
    }

    /// Lower runs earlier within a phase. Inherited.
    int ExecutionOrder() const { return m_executionOrder; }
    /// Components that are added before this one, where the object lacks them. Inherited.
    std::span<const Class& (*const)()> Requirements() const { return m_requirements; }

    /// This class's own, in declaration order.
    std::span<const std::unique_ptr<Member>> Members() const { return m_members; }
    /// The instance fields, the bases' first, each class's in declaration order.
    std::vector<const Member*> Fields() const;
    /// The saved fields and properties, the bases' first.
    std::span<const Member* const> SavedMembers() const { return m_saved; }

    /// Both look through the bases too, and give null when there is none.
    const Member* FindMember(std::string_view name) const;
    const Member* FindMethod(std::string_view name, size_t argumentCount) const;

private:
    friend class ClassBuilderBase;
    explicit Class(const Facts& facts);

    Facts m_facts;
    int m_index = 0;
    int m_executionOrder = 0;
    std::string m_fullName;
    std::vector<const Class*> m_lineage;  ///< From the root down to this class.
    std::vector<const Class& (*)()> m_requirements;
    std::vector<std::unique_ptr<Member>> m_members;
    std::vector<const Member*> m_saved;
};

}  // namespace engine
