/*
 * Stores fields by name, and methods by name and parameter count, behind one mutex per object.
 * `Call` and `Get` in the header convert between plain types and `Value`, and come here for the
 * lookup. `Set` and `Add` return the object, so that definitions can be chained.
 */
#include "engine/device/HostObject.h"

#include "engine/base/Error.h"

namespace engine {

std::shared_ptr<HostObject> HostObject::Create(std::string className) {
    return std::make_shared<HostObject>(std::move(className));
}

Value HostObject::Invoke(std::string_view method, std::span<const Value> arguments) const {
    // The lock is already released when the method runs, so it may use this object's fields and
    // methods. The shared pointer keeps it alive if another thread replaces it meanwhile.
    const std::shared_ptr<const Method> found = FindMethod(method, static_cast<int>(arguments.size()));
    if (!found) {
        throw Error("The host's {} has no method \"{}\" for {} arguments.", m_className, method, arguments.size());
    }
    return (*found)(arguments);
}

Value HostObject::GetField(std::string_view field) const {
    const std::lock_guard lock(m_mutex);
    const Value* value = m_fields.TryGet(field);
    if (!value) {
        throw Error("The host's {} has no field \"{}\".", m_className, field);
    }
    return *value;
}

bool HostObject::HasField(std::string_view field) const {
    const std::lock_guard lock(m_mutex);
    return m_fields.contains(field);
}

HostObject& HostObject::Set(std::string_view field, Value value) {
    const std::lock_guard lock(m_mutex);
    m_fields.insert_or_assign(std::string(field), std::move(value));
    return *this;
}

HostObject& HostObject::Add(std::string_view name, int parameterCount, Method method) {
    const std::lock_guard lock(m_mutex);
    m_methods[std::string(name)][parameterCount] = std::make_shared<const Method>(std::move(method));
    return *this;
}

std::shared_ptr<const HostObject::Method> HostObject::FindMethod(std::string_view name, int argumentCount) const {
    const std::lock_guard lock(m_mutex);
    const auto* overloads = m_methods.TryGet(name);
    // An exact count wins over the variadic method. With overloads for 1 and 2 parameters, a call
    // with 3 arguments gets the one under `kAnyCount`, or null if there is none.
    return overloads ? overloads->GetOr(argumentCount, overloads->GetOr(kAnyCount)) : nullptr;
}

// Described only so that it can travel in a `Value`. Scripts do not reach the host.
void HostObject::Describe(ClassBuilder<HostObject>&) {}

}  // namespace engine
