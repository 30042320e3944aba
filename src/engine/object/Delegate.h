#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/object/Owner.h"

namespace engine {

/// What a delegate calls: C++ code, or a script's function.
class DelegateTarget {
public:
    virtual ~DelegateTarget() = default;

    /// `arguments` points at each argument; `result` at a constructed value to assign to, or is null for `void`.
    virtual void Invoke(void** arguments, void* result) = 0;
    virtual bool IsAlive() const = 0;
    virtual bool Equals(const DelegateTarget& other) const = 0;
};

/// What all delegates are underneath, for code that knows their signature only at run time.
class DelegateBase {
public:
    DelegateBase() = default;
    explicit DelegateBase(std::shared_ptr<DelegateTarget> target) : m_target(std::move(target)) {}

    const std::shared_ptr<DelegateTarget>& Target() const { return m_target; }

    /// False when empty, and once the owner has died.
    explicit operator bool() const { return m_target && m_target->IsAlive(); }

    bool operator==(const DelegateBase& other) const {
        return m_target == other.m_target || (m_target && other.m_target && m_target->Equals(*other.m_target));
    }

protected:
    std::shared_ptr<DelegateTarget> m_target;
};

/// The result of `Bind`. It converts to any delegate whose arguments it accepts.
template <class Function>
struct Bound {
    Owner owner;
    Function function;
};

namespace detail {

template <class T, class Method>
struct MethodCall {
    T* self;
    Method method;

    template <class... Args>
    auto operator()(Args&&... arguments) const -> decltype((self->*method)(std::forward<Args>(arguments)...)) {
        return (self->*method)(std::forward<Args>(arguments)...);
    }
    bool operator==(const MethodCall&) const = default;
};

/// The argument at `address`, as a parameter of type `Arg` takes it.
template <class Arg>
std::remove_reference_t<Arg>& ArgumentAt(void* address) {
    return *static_cast<std::remove_reference_t<Arg>*>(address);
}

template <class T>
void* AddressOf(T& value) {
    return const_cast<void*>(static_cast<const void*>(std::addressof(value)));
}

template <class Function, class Result, class... Args>
class FunctionTarget final : public DelegateTarget {
public:
    explicit FunctionTarget(Bound<Function> bound) : m_bound(std::move(bound)) {}

    void Invoke(void** arguments, void* result) override {
        const auto pin = m_bound.owner.Pin();
        Call(arguments, result, std::index_sequence_for<Args...>());
    }

    bool IsAlive() const override { return m_bound.owner.IsAlive(); }

    bool Equals(const DelegateTarget& other) const override {
        if constexpr (std::equality_comparable<Function>) {
            const auto* same = dynamic_cast<const FunctionTarget*>(&other);
            return same && same->m_bound.function == m_bound.function && same->m_bound.owner == m_bound.owner;
        }
        return false;
    }

private:
    template <size_t... I>
    void Call([[maybe_unused]] void** arguments, [[maybe_unused]] void* result, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<Result>) {
            m_bound.function(ArgumentAt<Args>(arguments[I])...);
        } else {
            *static_cast<Result*>(result) = m_bound.function(ArgumentAt<Args>(arguments[I])...);
        }
    }

    Bound<Function> m_bound;
};

}  // namespace detail

/// Ties a method or a lambda to its owner: `Bind(this, &Door::Open)`, `Bind(this, [this, id] { Close(id); })`.
/// The owner is a pointer to something `Ownable`, a `Handle`, a `std::shared_ptr` or a `Lifetime`.
/// Two bindings of one method to one owner are equal; a capturing lambda equals only copies of its delegate.
template <class OwnerRef, class Function>
auto Bind(const OwnerRef& owner, Function function) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
        using Call = detail::MethodCall<std::remove_reference_t<decltype(*owner)>, Function>;
        return Bound<Call>{Owner(owner), Call{owner ? &*owner : nullptr, function}};
    } else {
        return Bound<Function>{Owner(owner), std::move(function)};
    }
}

template <class Signature>
class Delegate;

/// A stored callback. Calling one that is empty, or whose owner has died, does nothing and gives `Result()`.
/// It may be replaced or destroyed from inside its own call. Scripts pass functions where one is expected.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public DelegateBase {
public:
    using DelegateBase::DelegateBase;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Function>
        requires std::is_invocable_v<Function&, Args&...>
    Delegate(Bound<Function> bound)
        : DelegateBase(std::shared_ptr<DelegateTarget>(
              new detail::FunctionTarget<Function, Result, Args...>(std::move(bound)))) {}

    /// For a function that has no owner: a static one, or a lambda that owns all it captures.
    template <class Function>
        requires(!std::is_base_of_v<DelegateBase, Function> && std::is_invocable_v<Function&, Args&...>)
    Delegate(Function function) : Delegate(Bound<Function>{Owner(), std::move(function)}) {}

    Result operator()(Args... arguments) const {
        const std::shared_ptr<DelegateTarget> target = *this ? m_target : nullptr;
        void* addresses[] = {detail::AddressOf(arguments)..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            if (target) {
                target->Invoke(addresses, nullptr);
            }
        } else {
            Result result{};
            if (target) {
                target->Invoke(addresses, &result);
            }
            return result;
        }
    }
};

template <class... Args>
using Action = Delegate<void(Args...)>;

}  // namespace engine
