#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// Something on the other side of the host interface, with methods and fields that are reached by name: an object, the
/// static side of a class, or a callback that the game hands over. It is held by `std::shared_ptr`, and travels in a
/// `Value` that way. Bytes travel as strings. Any thread may use it; a method runs on the thread that calls it.
class HostObject {
    BRASK_CLASS(HostObject)

public:
    using Method = std::function<Value(std::span<const Value> arguments)>;

    /// The class name shows in errors.
    static std::shared_ptr<HostObject> Create(std::string className);
    explicit HostObject(std::string className) : m_className(std::move(className)) {}

    const std::string& ClassName() const { return m_className; }

    /// `activity->Call<int>("getBatteryLevel")`. Throws when there is no such method, when the arguments or the result
    /// do not fit, and when the method does.
    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... arguments) const {
        [[maybe_unused]] const Value result = Invoke(method, std::vector<Value>{Value(arguments)...});
        if constexpr (!std::is_void_v<Result>) {
            return Unpack<Result>(result);
        }
    }
    Value Invoke(std::string_view method, std::span<const Value> arguments) const;

    /// Throws when there is no such field.
    template <class T>
    T Get(std::string_view field) const {
        return Unpack<T>(GetField(field));
    }
    Value GetField(std::string_view field) const;
    bool HasField(std::string_view field) const;
    HostObject& Set(std::string_view field, Value value);

    /// Adds a method from a lambda with plain parameters: `Define("add", [](int a, int b) { return a + b; })`.
    /// Overloads differ in their number of parameters; one with the same number is replaced.
    template <class Function>
    HostObject& Define(std::string_view name, Function function) {
        return DefineTyped(name, std::function(std::move(function)));
    }
    /// Adds a method that takes whatever no overload does.
    HostObject& DefineVariadic(std::string_view name, Method method) { return Add(name, kAnyCount, std::move(method)); }

private:
    static constexpr int kAnyCount = -1;

    /// Nothing, the host's null, reads as the type's zero.
    template <class T>
    static T Unpack(const Value& value) {
        if constexpr (std::is_same_v<T, Value>) {
            return value;
        } else {
            return value.IsEmpty() ? T() : value.As<T>();
        }
    }

    template <class Result, class... Args>
    HostObject& DefineTyped(std::string_view name, std::function<Result(Args...)> function) {
        return Add(name, sizeof...(Args), [function = std::move(function)](std::span<const Value> arguments) {
            return Apply(function, arguments, std::index_sequence_for<Args...>());
        });
    }

    template <class Result, class... Args, size_t... I>
    static Value Apply(const std::function<Result(Args...)>& function,
                       [[maybe_unused]] std::span<const Value> arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<Result>) {
            function(Unpack<std::remove_cvref_t<Args>>(arguments[I])...);
            return {};
        } else {
            return function(Unpack<std::remove_cvref_t<Args>>(arguments[I])...);
        }
    }

    HostObject& Add(std::string_view name, int parameterCount, Method method);
    std::shared_ptr<const Method> FindMethod(std::string_view name, int argumentCount) const;

    const std::string m_className;
    mutable std::mutex m_mutex;
    OrderedMap<std::string, OrderedMap<int, std::shared_ptr<const Method>>> m_methods;
    OrderedMap<std::string, Value> m_fields;
};

}  // namespace engine
