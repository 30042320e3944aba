/*
 * Converts between types known only at run time, and stores one value of such a type in a `Value`.
 * `Convert` tries its rules in a fixed order: the same type, then the content of a `Value` or an
 * optional, then numbers and texts, then a rule picked by the target's kind. Unwrapping recurses,
 * so the later rules see the plain value inside. Where no rule fits it returns false, which
 * `ConvertTo` turns into an `Error`. Storage and lifetime in `Value` run through the functions
 * that `Type` carries.
 */
#include "engine/object/Value.h"

#include <cstring>
#include <new>

#include "engine/base/Error.h"
#include "engine/object/Object.h"

namespace engine {
namespace {

using detail::At;

bool IsText(const Type& type) {
    return type.kind == TypeKind::String || type.kind == TypeKind::StringView;
}

void ConvertText(const Type& fromType, const void* from, const Type& toType, void* to) {
    const std::string_view text =
        fromType.kind == TypeKind::String ? std::string_view(At<std::string>(from)) : At<std::string_view>(from);
    if (toType.kind == TypeKind::String) {
        At<std::string>(to) = text;
    } else {
        At<std::string_view>(to) = text;
    }
}

void ConvertNumber(const Type& fromType, const void* from, const Type& toType, void* to) {
    // Integers avoid the detour through `double`, which is exact only up to 2^53: 9007199254740993
    // would arrive as 9007199254740992. Enumerations count as integers here.
    if (fromType.IsInteger() && toType.IsInteger()) {
        WriteInteger(toType, to, ReadInteger(fromType, from));
    } else {
        WriteNumber(toType, to, ReadNumber(fromType, from));
    }
}

/// Nothing when the value is no reference to an object.
std::optional<Handle<Object>> AsObject(const Type& type, const void* value) {
    if (type.kind == TypeKind::Handle) {
        return Handle<Object>(At<ObjectId>(value));
    }
    // An object arrives either as a pointer, where `value` is the address of that pointer, or as
    // the instance itself, where `value` is the object's own address.
    const bool isPointer = type.kind == TypeKind::Pointer;
    const Type& target = isPointer ? *type.element : type;
    if (target.kind != TypeKind::Instance || !target.getClass().IsObject()) {
        return std::nullopt;
    }
    return Handle<Object>(isPointer ? At<Object*>(value) : &At<Object>(value));
}

bool ConvertObject(const Type& fromType, const void* from, const Type& toType, void* to) {
    const std::optional<Handle<Object>> object = AsObject(fromType, from);
    // An empty handle skips the class test, so a null reference converts to a handle of any class.
    if (!object || (*object && !(*object)->GetClass().IsA(toType.getClass()))) {
        return false;
    }
    At<ObjectId>(to) = object->Id();
    return true;
}

bool ConvertShared(const Type& fromType, const void* from, const Type& toType, void* to) {
    if (fromType.kind != TypeKind::Shared || !fromType.shared->classOf || !toType.shared->classOf) {
        return false;
    }
    const std::shared_ptr<void> target = fromType.shared->get(from);
    // The test uses the target's class at run time, so a pointer to a base converts to a derived
    // one when the instance really is one. A null pointer passes untested.
    if (target && !fromType.shared->classOf(target.get()).IsA(toType.element->getClass())) {
        return false;
    }
    toType.shared->set(to, target);
    return true;
}

bool ConvertToOptional(const Type& fromType, const void* from, const Type& toType, void* to) {
    // Converting into a temporary first leaves `to` untouched when the element does not fit.
    // Emplacing straight away would already have dropped the old content.
    Value element(*toType.element, nullptr);
    if (!Convert(fromType, from, *toType.element, element.Address())) {
        return false;
    }
    toType.element->assign(toType.optional->emplace(to), element.Address());
    return true;
}

/// A `Value` owns what it holds, so views become strings and pointers handles.
Value Box(const Type& type, const void* value) {
    if (type.kind == TypeKind::StringView) {
        return At<std::string_view>(value);
    }
    // An `Instance` that is no `Object` falls through to the constructor below, which throws
    // because it cannot be copied.
    if (type.kind == TypeKind::Pointer || type.kind == TypeKind::Instance) {
        if (const std::optional<Handle<Object>> object = AsObject(type, value)) {
            return *object;
        }
    }
    return Value(type, value);
}

/// Nothing converts to whatever can be empty.
bool ConvertNothing(const Type& toType, void* to) {
    if (toType.IsNumber() || !toType.construct) {
        return false;
    }
    // `construct` places a new value without regard for an old one, so the old one has to be
    // destroyed first.
    toType.destroy(to);
    toType.construct(to);
    return true;
}

}  // namespace

bool Convert(const Type& fromType, const void* from, const Type& toType, void* to) {
    // Records, lists and maps have no rule further down, so they convert only to their own type.
    // An `Instance` has no `assign` and goes on to the object rules.
    if (&fromType == &toType && toType.assign) {
        toType.assign(to, from);
        return true;
    }
    if (fromType.kind == TypeKind::Any) {
        const Value& held = At<Value>(from);
        return held.IsEmpty() ? ConvertNothing(toType, to) : Convert(*held.GetType(), held.Address(), toType, to);
    }
    if (fromType.kind == TypeKind::Optional) {
        const void* held = fromType.optional->get(const_cast<void*>(from));
        return held ? Convert(*fromType.element, held, toType, to) : ConvertNothing(toType, to);
    }
    if (fromType.IsNumber() && toType.IsNumber()) {
        ConvertNumber(fromType, from, toType, to);
        return true;
    }
    if (IsText(fromType) && IsText(toType)) {
        ConvertText(fromType, from, toType, to);
        return true;
    }
    switch (toType.kind) {
        case TypeKind::Any:
            At<Value>(to) = Box(fromType, from);
            return true;
        case TypeKind::Handle:
            return ConvertObject(fromType, from, toType, to);
        case TypeKind::Shared:
            return ConvertShared(fromType, from, toType, to);
        case TypeKind::Optional:
            return ConvertToOptional(fromType, from, toType, to);
        default:
            return false;
    }
}

Value::Value(const Type& type, const void* from) : Value() {
    if (!type.construct) {
        throw Error("A {} cannot be copied; refer to it by a handle or a shared pointer.", type.Name());
    }
    // Must agree with `IsInline`, which decides where `Address` looks and whether the destructor
    // frees memory.
    if (!type.isTrivial || type.size > sizeof(Storage)) {
        m_storage.heap = ::operator new(type.size);
    }
    // Set after the allocation, so that a failing `new` leaves an empty value, but before
    // `Address`, which needs the type to choose between the buffer and the heap.
    m_type = &type;
    type.construct(Address());
    if (from) {
        type.assign(Address(), from);
    }
}

Value::Value(const Value& other) : Value(other.m_type ? Value(*other.m_type, other.Address()) : Value()) {}

// Copying the storage takes over the heap pointer or the inline bytes. With its type null, `other`
// is empty and its destructor frees nothing.
Value::Value(Value&& other) noexcept : m_type(std::exchange(other.m_type, nullptr)), m_storage(other.m_storage) {}

// The parameter is already a copy or a moved value, so swapping cannot fail, and the old content
// is destroyed along with the parameter.
Value& Value::operator=(Value other) noexcept {
    std::swap(m_type, other.m_type);
    std::swap(m_storage, other.m_storage);
    return *this;
}

Value::~Value() {
    // Inline values are trivial or absent, so they need no destruction.
    if (!IsInline()) {
        m_type->destroy(m_storage.heap);
        ::operator delete(m_storage.heap);
    }
}

void Value::ConvertTo(const Type& type, void* to) const {
    if (!Convert(TypeOf<Value>(), this, type, to)) {
        throw Error("Expected {}, but got {}.", type.Name(), m_type ? m_type->Name() : "nothing");
    }
}

}  // namespace engine
