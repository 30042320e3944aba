#pragma once

#include <bit>
#include <initializer_list>

#include "engine/object/Class.h"

/// Opens a class that has an identity: an `Object`, something held by `std::shared_ptr`, or a static facade.
/// `BRASK_CLASS(Self)` or `BRASK_CLASS(Self, Base)`, where `Base` is its first base and is described too.
/// The class defines `Describe` at the foot of its source.
#define BRASK_CLASS(Self, ...) BRASK_DESCRIBED(Self, false, __VA_ARGS__) private:

/// The same for a record, which can be default-constructed and is copied like a value. It stays an aggregate.
#define BRASK_RECORD(Self, ...) BRASK_DESCRIBED(Self, true, __VA_ARGS__)

#define BRASK_DESCRIBED(Self, isRecord, ...)                                \
public:                                                                     \
    template <class>                                                        \
    friend struct ::engine::ClassAccess;                                    \
    using BaseClass = ::engine::detail::DescribedBase<__VA_ARGS__>::Result; \
    using ThisClass = Self;                                                 \
    [[maybe_unused]] static constexpr bool kIsRecord = isRecord;            \
    static void Describe(::engine::ClassBuilder<Self>& type);

namespace engine {

/// The friend through which the engine sees private constructors and protected callbacks.
template <class Purpose>
struct ClassAccess;

namespace detail {

template <class Base = void>
struct DescribedBase {
    using Result = typename Base::ThisClass;
};

template <>
struct DescribedBase<void> {
    using Result = void;
};

/// Gives a new object its class, and to the engine.
Object* Adopt(Object* object, const Class& description);

template <class Arg>
inline constexpr bool kIsSafeParameter =
    !std::is_pointer_v<std::remove_cvref_t<Arg>> || std::is_same_v<Arg, const Class*>;

/// `Self` is `void` for a static function, and otherwise the class that `Target` is applied to.
template <class Self, class Target, class Result, class... Args>
struct Thunk {
    static_assert((kIsSafeParameter<Args> && ...),
                  "Scripts may pass nil or a destroyed object: take a Handle<T>, a std::shared_ptr<T> or a T&.");

    static Callable Make(Target target) {
        Callable callable = {&Call, &kSignature<Result, Args...>};
        __builtin_memcpy(callable.target, &target, sizeof(target));
        return callable;
    }

    static void Call(const Callable& callable, void* self, void** arguments, [[maybe_unused]] void* result) {
        Target target;
        __builtin_memcpy(&target, callable.target, sizeof(target));
        constexpr std::index_sequence_for<Args...> indices;
        if constexpr (std::is_void_v<Result>) {
            Apply(target, self, arguments, indices);
        } else if constexpr (std::is_reference_v<Result>) {
            At<void*>(result) = AddressOf(Apply(target, self, arguments, indices));
        } else {
            At<std::remove_const_t<Result>>(result) = Apply(target, self, arguments, indices);
        }
    }

    template <size_t... I>
    [[gnu::always_inline]] static Result Apply(Target target, [[maybe_unused]] void* self,
                                               [[maybe_unused]] void** arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<Self>) {
            return target(ArgumentAt<Args>(arguments[I])...);
        } else if constexpr (std::is_member_function_pointer_v<Target>) {
            return (static_cast<Self*>(self)->*target)(ArgumentAt<Args>(arguments[I])...);
        } else {
            return target(*static_cast<Self*>(self), ArgumentAt<Args>(arguments[I])...);
        }
    }
};

template <class... Args>
struct OverloadPicker {
    template <class Result>
    constexpr auto operator()(Result (*function)(Args...)) const {
        return function;
    }
    template <class Result, class T>
    constexpr auto operator()(Result (T::*method)(Args...)) const {
        return method;
    }
    template <class Result, class T>
    constexpr auto operator()(Result (T::*method)(Args...) const) const {
        return method;
    }
};

}  // namespace detail

/// Picks one of several overloads by its parameters: `Overload<float, float>(&Mover::Move)`.
template <class... Args>
inline constexpr detail::OverloadPicker<Args...> Overload;

/// The part of `ClassBuilder` that is the same for all classes.
class ClassBuilderBase {
public:
    explicit ClassBuilderBase(Class& description) : m_class(description) {}

protected:
    void SetFullName(const char* fullName);
    void SetExecutionOrder(int order);
    void AddRequirement(const Class& (*required)());
    void AddField(const char* name, const Type& type, ptrdiff_t offset, void* staticAddress, MemberFlags flags);
    void AddProperty(const char* name, const Callable& getter, const Callable& setter, bool isStatic,
                     MemberFlags flags);
    void AddMethod(const char* name, MemberKind kind, const Callable& call, bool isStatic, MemberFlags flags);
    void SetDefaults(std::initializer_list<Value> defaults);
    void SetWritten(void (*written)(void* self));
    void AddMark(const char* name, std::initializer_list<Value> arguments);

private:
    void Add(Member member);

    Class& m_class;
};

/// Takes a class's description. Names must be literals. A function or variable that is no member is static.
///
/// Parameters may be numbers, enumerations, texts and their views, math values, records, lists, maps, optionals,
/// delegates, `Value`, `const Class*`, script values, and references to objects: a `Handle<T>` or `std::shared_ptr<T>`
/// accepts nil, a `T&` refuses it. Any other non-const reference is an out parameter, or is changed in place.
/// A non-const reference or a pointer as result stays live in scripts: it must last as long as its owner, and from a
/// static function for ever.
template <class T>
class ClassBuilder : public ClassBuilderBase {
public:
    using ClassBuilderBase::ClassBuilderBase;

    /// Replaces the name taken from C++, in which "engine::" reads "Engine.".
    ClassBuilder& Name(const char* fullName) {
        SetFullName(fullName);
        return *this;
    }

    /// Lower runs earlier within a phase, and wakes earlier. The default is 0.
    ClassBuilder& ExecutionOrder(int order) {
        SetExecutionOrder(order);
        return *this;
    }

    /// Adding this component adds a `Required` first, unless the object has one.
    template <class Required>
    ClassBuilder& Requires() {
        AddRequirement(&ClassOf<Required>);
        return *this;
    }

    template <class F, class C>
    ClassBuilder& Field(const char* name, F C::* field, MemberFlags flags) {
        const auto offset = std::bit_cast<ptrdiff_t>(static_cast<F T::*>(field));
        AddField(name, TypeOf<F>(), offset, nullptr, std::is_const_v<F> ? flags | ReadOnly : flags);
        return *this;
    }

    /// A static field, or a constant.
    template <class F>
    ClassBuilder& Field(const char* name, F* variable, MemberFlags flags) {
        AddField(name, TypeOf<F>(), 0, detail::AddressOf(*variable), std::is_const_v<F> ? flags | ReadOnly : flags);
        return *this;
    }

    /// A saved property is set before the object wakes, and before the objects that it refers to are filled in.
    template <class Getter, class Setter>
    ClassBuilder& Property(const char* name, Getter getter, Setter setter, MemberFlags flags) {
        AddProperty(name, Wrap(getter), Wrap(setter), std::is_pointer_v<Getter>, flags);
        return *this;
    }

    template <class Getter>
    ClassBuilder& Property(const char* name, Getter getter, MemberFlags flags) {
        AddProperty(name, Wrap(getter), {}, std::is_pointer_v<Getter>, flags);
        return *this;
    }

    template <class Function>
    ClassBuilder& Method(const char* name, Function function, MemberFlags flags) {
        AddMethod(name, MemberKind::Method, Wrap(function), std::is_pointer_v<Function>, flags);
        return *this;
    }

    /// A free function whose first parameter is a `T&`, called like a method.
    template <class Result, class Self, class... Args>
    ClassBuilder& Extension(const char* name, Result (*function)(Self&, Args...), MemberFlags flags) {
        AddMethod(name, MemberKind::Method, WrapExtension(function), false, flags);
        return *this;
    }

    /// A property made of such functions. The setter may be `nullptr`.
    template <class Getter, class Setter>
    ClassBuilder& ExtensionProperty(const char* name, Getter getter, Setter setter, MemberFlags flags) {
        AddProperty(name, WrapExtension(getter), WrapExtension(setter), false, flags);
        return *this;
    }

    /// Gives scripts `New`, from a C++ constructor. A factory is described as a static method named "New" instead.
    template <class... Args>
    ClassBuilder& Constructor() {
        AddMethod("New", MemberKind::Constructor, Wrap(&Construct<Args...>), true, Scripted);
        return *this;
    }

    /// Marks the member just described. The name must be a literal.
    ClassBuilder& Mark(const char* name, std::initializer_list<Value> arguments = {}) {
        AddMark(name, arguments);
        return *this;
    }

    /// Calls `Hook` on the instance after a script or `Member::Set` has changed the field just described, also through
    /// a script's view of the list or map that it holds. C++ that writes the field itself calls what it needs.
    template <auto Hook>
    ClassBuilder& Written() {
        SetWritten([](void* self) { (static_cast<T*>(self)->*Hook)(); });
        return *this;
    }

    /// Defaults for the last parameters of the method or constructor just described. `nullptr` is any type's zero.
    ClassBuilder& Defaults(std::initializer_list<Value> defaults) {
        SetDefaults(defaults);
        return *this;
    }

private:
    template <class... Args>
    static auto Construct(Args... arguments) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Handle<T>(static_cast<T*>(detail::Adopt(new T(arguments...), ClassOf<T>())));
        } else if constexpr (TypeOf<T>().kind == TypeKind::Record) {
            return T(arguments...);
        } else {
            return std::make_shared<T>(arguments...);
        }
    }

    template <class Result, class... Args>
    static Callable Wrap(Result (*function)(Args...)) {
        return detail::Thunk<void, Result (*)(Args...), Result, Args...>::Make(function);
    }

    template <class Result, class C, class... Args>
    static Callable Wrap(Result (C::*method)(Args...)) {
        return detail::Thunk<T, Result (T::*)(Args...), Result, Args...>::Make(method);
    }

    template <class Result, class C, class... Args>
    static Callable Wrap(Result (C::*method)(Args...) const) {
        return detail::Thunk<T, Result (T::*)(Args...) const, Result, Args...>::Make(method);
    }

    template <class Result, class Self, class... Args>
    static Callable WrapExtension(Result (*function)(Self&, Args...)) {
        return detail::Thunk<T, Result (*)(Self&, Args...), Result, Args...>::Make(function);
    }

    static Callable WrapExtension(std::nullptr_t) { return {}; }
};

template <>
struct ClassAccess<Class> {
    template <class T>
    static Class::Facts FactsOf() {
        Class::Facts facts = {detail::Spelling<T>(), &typeid(T), &TypeOf<T>()};
        facts.isObject = std::is_base_of_v<Object, T>;
        facts.describe = &Describe<T>;
        if constexpr (SelfDescribed<T>) {
            AddBase<T, typename T::BaseClass>(facts);
        }
        if constexpr (requires { T::template TraitsOf<T>(); }) {
            facts.traits = T::template TraitsOf<T>();
        }
        if constexpr (requires { T::template HooksOf<T>(); }) {
            facts.hooks = T::template HooksOf<T>();
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (requires { new T(); }) {
                facts.newObject = []() -> Object* { return new T(); };
            }
        } else if constexpr (std::is_default_constructible_v<T>) {
            facts.makeShared = [] { return std::shared_ptr<void>(std::shared_ptr<T>(new T())); };
        }
        if constexpr (std::is_polymorphic_v<T> && !std::is_base_of_v<Object, T>) {
            facts.classOf = detail::kSharedOps<T>.classOf;
        }
        if constexpr (requires(T& instance) { instance.weak_from_this(); }) {
            facts.share = [](void* instance) {
                const auto owner = detail::At<T>(instance).weak_from_this().lock();
                return std::shared_ptr<void>(owner, owner ? instance : nullptr);
            };
        }
        return facts;
    }

    template <class T, class Base>
    static void AddBase([[maybe_unused]] Class::Facts& facts) {
        if constexpr (!std::is_void_v<Base>) {
            facts.base = &ClassOf<Base>();
            facts.baseOffset =
                std::bit_cast<ptrdiff_t>(static_cast<char T::*>(std::bit_cast<char Base::*>(ptrdiff_t{0})));
        }
    }

    template <class T>
    static void Describe(Class& description) {
        ClassBuilder<T> type(description);
        if constexpr (SelfDescribed<T>) {
            T::Describe(type);
        } else {
            DescribeRecord(type);
        }
    }
};

template <class T>
const Class& ClassOf() {
    static_assert(Described<T>, "This class needs BRASK_CLASS or BRASK_RECORD, and its header must be included.");
    static const Class& description = Class::Define(ClassAccess<Class>::FactsOf<T>());
    return description;
}

/// For a folder's `RegisterTypes`.
template <class... T>
void Register() {
    (Class::Register(ClassOf<T>()), ...);
}

/// Lets a higher folder's `RegisterTypes` add script methods to a lower class.
template <class T>
ClassBuilder<T> Extend() {
    return ClassBuilder<T>(const_cast<Class&>(ClassOf<T>()));
}

}  // namespace engine
