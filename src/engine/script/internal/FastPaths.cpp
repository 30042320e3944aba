/*
 * Supplies plain C entry points for a short list of members, to be tried before their bound
 * functions. FastGetter and FastSetter match a binding against the lists, check its signature and
 * name the path that fits; OpenFastPaths hands the entry points themselves to the runtime script.
 * An entry for an instance gets a userdata payload and a Binding, finds the object and does the
 * work inside Run. Its status tells the caller whether to finish, to repeat the call through the
 * bound function, or to fetch the message that Run stored.
 */
#include "engine/script/internal/FastPaths.h"

#include <cstring>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaCallObserver.h"
#include "engine/script/internal/Box.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

// Only members whose C++ never runs Lua may be listed: neither a callback nor a log line that scripts hear.

struct Listed {
    // Must equal the full name of the binding's owner; base classes are not searched.
    std::string_view owner;
    std::string_view name;
};

/// Properties of a vector, a quaternion or a colour.
constexpr Listed kValues[] = {
    {"Engine.Transform", "position"},      {"Engine.Transform", "localPosition"}, {"Engine.Transform", "rotation"},
    {"Engine.Transform", "localRotation"}, {"Engine.Transform", "localScale"},    {"Engine.Transform", "eulerAngles"},
    {"Engine.Graphic", "color"},
};

/// Properties that are true or false. Setting one is fast only when that changes nothing, since a change runs
/// `OnEnable` or `OnDisable`, which scripts may have written.
constexpr Listed kFlags[] = {
    {"Engine.GameObject", "activeSelf"},
    {"Engine.Component", "enabled"},
};

/// Every static property of this class that is a number.
constexpr std::string_view kClock = "Engine.Time";

/// Methods, each with an entry of its own below. SetActive, like a flag, is fast only when it changes nothing.
constexpr Listed kMethods[] = {
    {"Engine.Transform", "Translate"},
    {"Engine.Transform", "Rotate"},
    {"Engine.Transform", "SetPositionAndRotation"},
    {"Engine.GameObject", "SetActive"},
};

enum Status : int {
    kDone,
    kSlow,    ///< The bound function is to do it: nothing has happened.
    kFailed,  ///< The C++ threw; `TakeFailure` has the message.
};

// SetValue passes this many numbers, and Get copies a whole value into the array, so a value type
// may take at most 4 * 4 = 16 bytes.
constexpr int kMaxFields = 4;
/// Room for any of the value types, as they all are floats.
struct alignas(16) Fields {
    float values[kMaxFields] = {};

    float* data() { return values; }
};

const Listed* FindListed(std::span<const Listed> list, const Binding& binding) {
    const std::string& owner = binding.owner->FullName();
    for (const Listed& listed : list) {
        if (listed.owner == owner && listed.name == binding.name) {
            return &listed;
        }
    }
    return nullptr;
}

bool IsListed(std::span<const Listed> list, const Binding& binding) {
    return FindListed(list, binding) != nullptr;
}

// One string for the whole program: each failure overwrites the last.
std::string& Failure() {
    static std::string failure;
    return failure;
}

const char* TakeFailure() {
    // The pointer is good only until the next failure is stored, so the message has to be read
    // before another entry runs.
    return Failure().c_str();
}

/// Runs `body` as a fast path: never while an observer wants to hear of each bound call, and never letting an
/// exception out into the compiled code.
template <class Body>
int Run(Body body) noexcept {
    // Asked before the body starts, so that kSlow keeps its promise and the bound function can do
    // the whole call.
    if (LuaCallObserver::Installed()) {
        return kSlow;
    }
    try {
        // Lives as long as the body; when the body throws, unwinding ends it before the handler
        // runs.
        const Vm::FastCall call;
        return body();
    } catch (const std::exception& error) {
        // Only the text outlives the exception. Something thrown that is no std::exception meets
        // `noexcept` and ends the program.
        Failure() = error.what();
    }
    return kFailed;
}

/// The object whose userdata payload this is, when it lives and is of the binding's class.
Object* SelfOf(void* payload, const void* target) {
    const auto* box = static_cast<const ObjectBox*>(payload);
    // The payload may belong to another kind of userdata, so the tag is compared before the id is
    // read.
    if (box->tag != &ObjectBox::kTag) {
        return nullptr;
    }
    // The box holds an id and no pointer, so a destroyed object shows up here as null, and the
    // callers answer kSlow.
    Object* object = Resolve(box->id);
    if (!object) {
        return nullptr;
    }
    const Class& owner = *static_cast<const Binding*>(target)->owner;
    const Class& actual = object->GetClass();
    // The address comparison settles the common case, an object of exactly the owner's class,
    // without asking IsA.
    return &actual == &owner || actual.IsA(owner) ? object : nullptr;
}

const Member& MemberOf(const void* target) {
    return *static_cast<const Binding*>(target)->member;
}

/// Calls a getter into `value`, which holds a constructed value of its type.
void Get(const Callable& getter, void* self, void* value, size_t size) {
    // A getter that returns by value writes straight into `value`. One that returns a reference
    // writes an address instead, and the bytes are copied from there, so `size` must be the size
    // of the result type.
    if (getter.signature->result.passing == Passing::Value) {
        getter(self, nullptr, value);
    } else {
        void* address = nullptr;
        getter(self, nullptr, &address);
        std::memcpy(value, address, size);
    }
}

// T must be the member's real type, since sizeof(T) bytes are read or written. The callers rely on
// FastGetter and FastSetter having checked the type before they named a path.
template <class T>
T GetAs(const Member& member, void* self) {
    T value{};
    Get(member.call, self, &value, sizeof(T));
    return value;
}

int FieldCount(const Type& type) {
    // Counts floats: a type of 12 bytes has 3 fields, one of 16 bytes has 4.
    return static_cast<int>(type.size / sizeof(float));
}

int GetValue(void* payload, const void* target, double* out) noexcept {
    return Run([&] {
        Object* self = SelfOf(payload, target);
        if (!self) {
            return kSlow;
        }
        const Member& member = MemberOf(target);
        Fields fields;
        Get(member.call, self, fields.data(), member.type->size);
        // Writes one double for each field, so `out` needs room for as many as the type has, at
        // most kMaxFields.
        for (int field = 0; field < FieldCount(*member.type); ++field) {
            out[field] = fields.values[field];
        }
        return kDone;
    });
}

int SetValue(void* payload, const void* target, double a, double b, double c, double d) noexcept {
    return Run([&] {
        Object* self = SelfOf(payload, target);
        if (!self) {
            return kSlow;
        }
        // All four numbers are stored whatever the type. For a type of three floats the last one
        // lies beyond the value and has no effect.
        Fields fields = {{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)}};
        // One pointer for each parameter; HasPlainSetter has made sure that there is exactly one.
        void* arguments[] = {fields.data()};
        MemberOf(target).setter(self, arguments, nullptr);
        return kDone;
    });
}

int GetFlag(void* payload, const void* target, double* out) noexcept {
    return Run([&] {
        Object* self = SelfOf(payload, target);
        if (!self) {
            return kSlow;
        }
        out[0] = GetAs<bool>(MemberOf(target), self) ? 1 : 0;
        return kDone;
    });
}

int SetFlag(void* payload, const void* target, int value) noexcept {
    return Run([&] {
        Object* self = SelfOf(payload, target);
        // Never calls the setter. Writing 1 to a flag that is already true is done at once;
        // writing 0 to it returns kSlow, and the bound function makes the change. A missing object
        // is kSlow too.
        return self && GetAs<bool>(MemberOf(target), self) == (value != 0) ? kDone : kSlow;
    });
}

// Takes no payload: the property is static, so the getter runs with a null self.
int GetNumber(const void* target, double* out) noexcept {
    return Run([&] {
        const Member& member = MemberOf(target);
        switch (member.type->kind) {
            case TypeKind::Float:
                out[0] = GetAs<float>(member, nullptr);
                break;
            case TypeKind::Double:
                out[0] = GetAs<double>(member, nullptr);
                break;
            // Int32 is the one kind left, as IsNumber admits no other. A double holds each of its
            // values exactly.
            default:
                out[0] = GetAs<int32_t>(member, nullptr);
                break;
        }
        return kDone;
    });
}

// The unchecked cast holds because SelfOf has compared the object with the binding's owner, which
// is Engine.Transform for each method that uses this.
Transform* TransformOf(void* payload, const void* target) {
    return static_cast<Transform*>(SelfOf(payload, target));
}

/// Only the two spaces that there are; the bound function decides what anything else means.
bool IsSpace(double space) {
    // Compared as doubles, before any conversion: a fraction or NaN equals neither, so the casts
    // to Space in the callers only see valid values.
    return space == static_cast<double>(Space::World) || space == static_cast<double>(Space::Self);
}

Vector3 ToVector(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

int Translate(void* payload, const void* target, double x, double y, double z, double space) noexcept {
    return Run([&] {
        Transform* self = TransformOf(payload, target);
        if (!self || !IsSpace(space)) {
            return kSlow;
        }
        self->Translate(ToVector(x, y, z), static_cast<Space>(space));
        return kDone;
    });
}

int Rotate(void* payload, const void* target, double x, double y, double z, double space) noexcept {
    return Run([&] {
        Transform* self = TransformOf(payload, target);
        if (!self || !IsSpace(space)) {
            return kSlow;
        }
        self->Rotate(ToVector(x, y, z), static_cast<Space>(space));
        return kDone;
    });
}

// The overload with an axis and an angle. It needs its own entry, because a C function pointer has
// one fixed parameter list.
int RotateAbout(void* payload, const void* target, double x, double y, double z, double degrees,
                double space) noexcept {
    return Run([&] {
        Transform* self = TransformOf(payload, target);
        if (!self || !IsSpace(space)) {
            return kSlow;
        }
        self->Rotate(ToVector(x, y, z), static_cast<float>(degrees), static_cast<Space>(space));
        return kDone;
    });
}

int SetPositionAndRotation(void* payload, const void* target, double x, double y, double z, double qx, double qy,
                           double qz, double qw) noexcept {
    return Run([&] {
        Transform* self = TransformOf(payload, target);
        if (!self) {
            return kSlow;
        }
        // The components come in the order x, y, z, w, after the three of the position.
        const Quaternion rotation(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                                  static_cast<float>(qw));
        self->SetPositionAndRotation(ToVector(x, y, z), rotation);
        return kDone;
    });
}

int SetActive(void* payload, const void* target, int active) noexcept {
    return Run([&] {
        const auto* self = static_cast<const GameObject*>(SelfOf(payload, target));
        // Works like SetFlag, but asks the object itself, since a method's binding has no getter
        // to read the state with.
        return self && self->ActiveSelf() == (active != 0) ? kDone : kSlow;
    });
}

/// In the order of Runtime.lua's declaration.
struct Entries {
    // Adding, removing or moving a field, or changing its parameters, must be matched in that
    // declaration. Nothing here checks the two against each other, and a mismatch would call the
    // wrong function or pass the wrong arguments.
    int (*getValue)(void*, const void*, double*) = GetValue;
    int (*setValue)(void*, const void*, double, double, double, double) = SetValue;
    int (*getFlag)(void*, const void*, double*) = GetFlag;
    int (*setFlag)(void*, const void*, int) = SetFlag;
    int (*getNumber)(const void*, double*) = GetNumber;
    int (*translate)(void*, const void*, double, double, double, double) = Translate;
    int (*rotate)(void*, const void*, double, double, double, double) = Rotate;
    int (*rotateAbout)(void*, const void*, double, double, double, double, double) = RotateAbout;
    int (*setPositionAndRotation)(void*, const void*, double, double, double, double, double, double,
                                  double) = SetPositionAndRotation;
    int (*setActive)(void*, const void*, int) = SetActive;
    const char* (*takeFailure)() = TakeFailure;
};

// Has static storage because Lua gets only its address, as light userdata, which it neither owns
// nor collects.
const Entries kEntries;

const char* ValueKind(const Type& type, bool isGetter) {
    switch (type.kind) {
        case TypeKind::Vector3:
            return isGetter ? "Vector3Get" : "Vector3Set";
        case TypeKind::Quaternion:
            return isGetter ? "QuaternionGet" : "QuaternionSet";
        case TypeKind::Color:
            return isGetter ? "ColorGet" : "ColorSet";
        default:
            // A listed property of another type gets no fast path and stays with its bound
            // function.
            return nullptr;
    }
}

// Must agree with the switch in GetNumber: a kind that is added only here would be read there as
// an int32_t.
bool IsNumber(const Type& type) {
    return type.kind == TypeKind::Float || type.kind == TypeKind::Double || type.kind == TypeKind::Int32;
}

/// A property of an instance, whose getter takes nothing.
bool IsPlainProperty(const Member& member) {
    // The result has to be of the property's own type, because the entries size their buffers and
    // copies by that type.
    return member.kind == MemberKind::Property && !member.isStatic && member.call &&
           member.call.signature->parameters.empty() && member.call.signature->result.type == member.type;
}

bool HasPlainSetter(const Member& member) {
    const Callable& setter = member.setter;
    // Types are compared by address. A setter with a second parameter, or one that takes another
    // type, is left to the bound function.
    return setter && !member.Has(ReadOnly) && setter.signature->parameters.size() == 1 &&
           setter.signature->parameters[0].type == member.type;
}

}  // namespace

void OpenFastPaths(lua_State* L) {
    const StackScope scope(L);
    lua_pushlightuserdata(L, const_cast<Entries*>(&kEntries));
    // Pushes the slots from kValueTypesSlot up to, but not including, kFieldNamesSlot. With the
    // entry points in front, the call takes one argument more than there are slots; a slot added
    // in that range changes what TeachFastPaths receives.
    for (int ordinal = 0; ordinal < kFieldNamesSlot - kValueTypesSlot; ++ordinal) {
        PushSlot(L, kValueTypesSlot + ordinal);
    }
    CallRuntime(L, "TeachFastPaths", 1 + kFieldNamesSlot - kValueTypesSlot, 0);
}

const char* FastGetter(const Binding& binding) {
    const Member& member = *binding.member;
    // A member without a type is looked up among the methods, whose path is named like the method
    // itself: "Translate" gives "Translate".
    if (!member.type) {
        // The names are literals, and so end in a zero.
        const Listed* method = FindListed(kMethods, binding);
        return method ? method->name.data() : nullptr;
    }
    // Has to come before the test for plain properties, which turns away everything static.
    if (member.kind == MemberKind::Property && member.isStatic && binding.owner->FullName() == kClock) {
        return member.call && IsNumber(*member.type) && member.call.signature->result.type == member.type ? "NumberGet"
                                                                                                          : nullptr;
    }
    if (!IsPlainProperty(member)) {
        return nullptr;
    }
    // For example, `position` of Engine.Transform, when its type is a Vector3, passes the tests
    // above and gives "Vector3Get".
    if (IsListed(kValues, binding)) {
        return ValueKind(*member.type, true);
    }
    return IsListed(kFlags, binding) && member.type->kind == TypeKind::Bool ? "FlagGet" : nullptr;
}

const char* FastSetter(const Binding& binding) {
    const Member& member = *binding.member;
    // Methods and static properties stop here, so writes to the clock go to the bound function.
    // The getter is tested as well, since SetFlag reads the flag before it decides.
    if (!member.type || !IsPlainProperty(member) || !HasPlainSetter(member)) {
        return nullptr;
    }
    if (IsListed(kValues, binding)) {
        return ValueKind(*member.type, false);
    }
    return IsListed(kFlags, binding) && member.type->kind == TypeKind::Bool ? "FlagSet" : nullptr;
}

}  // namespace engine::script
