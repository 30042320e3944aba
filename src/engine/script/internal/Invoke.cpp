#include "engine/script/internal/Invoke.h"

#include <algorithm>
#include <climits>
#include <forward_list>

#include "engine/script/LuaError.h"
#include "engine/script/internal/Marshal.h"

namespace engine::script {
namespace {

constexpr int kMaxParameters = 32;

bool IsOutput(const Parameter& parameter) {
    return parameter.passing == Passing::Reference && parameter.type->kind != TypeKind::Instance;
}

bool IsVarargs(const Parameter& parameter) {
    return parameter.type->scriptTag == kVarargsTag;
}

/// The C++ values of one call. They lie on the native stack while there is room.
class Temporaries {
public:
    Temporaries() {}
    Temporaries(const Temporaries&) = delete;
    Temporaries& operator=(const Temporaries&) = delete;

    ~Temporaries() {
        while (m_count > 0) {
            const Entry& entry = m_entries[--m_count];
            entry.type->destroy(entry.address);
        }
    }

    void* Make(const Type& type) {
        const size_t size = (type.size + kAlignment - 1) & ~(kAlignment - 1);
        if (size > sizeof(m_bytes) - m_used || type.alignment > kAlignment) [[unlikely]] {
            return m_large.emplace_front(type, nullptr).Address();
        }
        void* address = m_bytes + std::exchange(m_used, m_used + size);
        type.construct(address);
        if (!type.isTrivial) {
            m_entries[m_count++] = {&type, address};
        }
        return address;
    }

private:
    static constexpr size_t kAlignment = 16;

    struct Entry {
        const Type* type;
        void* address;
    };

    size_t m_used = 0;
    int m_count = 0;
    std::forward_list<Value> m_large;
    alignas(kAlignment) std::byte m_bytes[512];
    Entry m_entries[kMaxParameters + 1];
};

/// One call from a script to C++.
class Invocation {
public:
    Invocation(lua_State* L, const Binding& binding, const Candidate& overload)
        : L(L),
          m_binding(binding),
          m_overload(overload),
          m_signature(*overload.callable.signature),
          m_top(lua_gettop(L)) {}

    int Run(void* self) {
        ReadArguments();
        const Parameter& result = m_signature.result;
        if (result.type) {
            CallForResult(self, result);
        } else {
            m_overload.callable(self, m_arguments, nullptr);
        }
        return (result.type != nullptr) + (m_overload.hasOutputs ? PushOutputs() : 0);
    }

private:
    union Number {
        float real;
        int whole;
    };

    void ReadArguments() {
        const int given = m_top - m_overload.firstArgument + 1;
        if (!m_overload.Takes(given)) {
            m_binding.Refuse(fmt::format("{} arguments given", given));
        }
        for (int position = 0; const Parameter& parameter : m_signature.parameters) {
            m_arguments[position] =
                position < given ? ReadArgument(position, parameter) : MakeDefault(position, parameter);
            ++position;
        }
    }

    void* ReadArgument(int position, const Parameter& parameter) {
        const int index = m_overload.firstArgument + position;
        if (void* number = ReadPlainNumber(index, parameter, m_numbers[position])) {
            return number;
        }
        return ReadAnyArgument(position, parameter);
    }

    /// The short way for what most arguments are. Null for anything else.
    void* ReadPlainNumber(int index, const Parameter& parameter, Number& number) const {
        const TypeKind kind = parameter.type->kind;
        if (kind != TypeKind::Float && kind != TypeKind::Int32) {
            return nullptr;
        }
        int isNumber = 0;
        const double value = lua_tonumberx(L, index, &isNumber);
        if (isNumber && kind == TypeKind::Float) {
            return &(number.real = static_cast<float>(value));
        }
        return isNumber && value >= INT_MIN && value <= INT_MAX ? &(number.whole = static_cast<int>(value)) : nullptr;
    }

    [[gnu::noinline]] void* ReadAnyArgument(int position, const Parameter& parameter) {
        const int index = m_overload.firstArgument + position;
        const Type& type = *parameter.type;
        void* value = type.kind == TypeKind::Instance ? InstanceAt(L, index, type.getClass())
                      : IsOutput(parameter)           ? ReadOutput(index, type)
                                                      : ReadCopy(index, type);
        if (!value) [[unlikely]] {
            m_binding.Refuse(fmt::format("argument {}: {}", position + 1, DescribeMismatch(L, index, type)));
        }
        return value;
    }

    void* ReadCopy(int index, const Type& type) {
        void* value = m_temporaries.Make(type);
        return Read(L, index, type, value) ? value : nullptr;
    }

    /// Anything will do as a placeholder, but a table for a container must fit, since it is about to be overwritten.
    void* ReadOutput(int index, const Type& type) {
        if (const Box* box = BoxHolding(index, type)) {
            return box->Address();
        }
        if (IsOwnTable(index, type)) {
            return ReadCopy(index, type);
        }
        void* value = m_temporaries.Make(type);
        if (!Read(L, index, type, value)) {
            type.assign(value, Value(type, nullptr).Address());
        }
        return value;
    }

    [[gnu::noinline]] void* MakeDefault(int position, const Parameter& parameter) {
        const Type& type = *parameter.type;
        void* value = m_temporaries.Make(type);
        if (!IsVarargs(parameter)) {
            m_overload.defaults[position - m_overload.fewest].ConvertTo(type, value);
        }
        return value;
    }

    [[gnu::noinline]] void CallForResult(void* self, const Parameter& result) {
        Lender lender = ResultLender();
        if (result.passing == Passing::Value) {
            void* value = m_temporaries.Make(*result.type);
            m_overload.callable(self, m_arguments, value);
            Push(L, *result.type, value, lender);
            return;
        }
        void* address = nullptr;
        m_overload.callable(self, m_arguments, &address);
        if (result.passing == Passing::Reference) {
            PushBorrowed(L, *result.type, address, lender);
        } else {
            Push(L, *result.type, address, lender);
        }
    }

    [[gnu::noinline]] int PushOutputs() {
        Lender lender = ResultLender();
        int count = 0;
        const int lastArgument = lua_gettop(L);
        for (int position = 0; const Parameter& parameter : m_signature.parameters) {
            if (IsOutput(parameter)) {
                const int index = m_overload.firstArgument + position;
                const bool wasGiven = index <= lastArgument && !lua_isnil(L, index);
                PushOutput(index, *parameter.type, m_arguments[position], lender);
                // A container that the caller gave has been changed in place, and is no result.
                const TypeKind kind = parameter.type->kind;
                if (wasGiven && (kind == TypeKind::List || kind == TypeKind::Map)) {
                    lua_pop(L, 1);
                } else {
                    ++count;
                }
            }
            ++position;
        }
        return count;
    }

    void PushOutput(int index, const Type& type, const void* value, Lender& lender) {
        if (IsOwnTable(index, type)) {
            FillTable(L, index, type, value, lender);
            lua_pushvalue(L, index);
        } else if (BoxHolding(index, type)) {
            lua_pushvalue(L, index);
        } else {
            Push(L, type, value, lender);
        }
    }

    Lender ResultLender() const { return Lender(m_overload.HasSelf() ? Lender::Term::Self : Lender::Term::Forever); }

    const Box* BoxHolding(int index, const Type& type) const {
        const Box* box = index <= m_top ? ToTagged<Box>(L, index) : nullptr;
        return box && box->Holds(type) ? box : nullptr;
    }

    bool IsOwnTable(int index, const Type& type) const {
        return (type.kind == TypeKind::List || type.kind == TypeKind::Map) && index <= m_top && lua_istable(L, index);
    }

    lua_State* const L;
    const Binding& m_binding;
    const Candidate& m_overload;
    const Signature& m_signature;
    const int m_top;
    Temporaries m_temporaries;
    Number m_numbers[kMaxParameters];
    void* m_arguments[kMaxParameters];
};

/// Higher is better; negative when the overload cannot be called.
int Score(lua_State* L, const Binding& binding, const Candidate& overload) {
    const int given = lua_gettop(L) - overload.firstArgument + 1;
    if (!overload.Takes(given) || (overload.HasSelf() && Match(L, 1, binding.owner->GetType()) == Fit::None)) {
        return -1;
    }
    const auto parameters = overload.callable.signature->parameters;
    int fits = overload.HasSelf() ? static_cast<int>(Fit::Exact) : 0;
    for (int position = 0; position < given; ++position) {
        const Parameter& parameter = parameters[std::min<size_t>(position, parameters.size() - 1)];
        const Fit fit = Match(L, overload.firstArgument + position, *parameter.type);
        if (fit == Fit::None && !(IsOutput(parameter) && lua_isnil(L, overload.firstArgument + position))) {
            return -1;
        }
        fits += static_cast<int>(std::max(fit, Fit::Weak));
    }
    // Between equal fits, the one that needs neither defaults nor varargs wins.
    return 2 * fits + (given == overload.most);
}

[[gnu::noinline]] const Candidate& ChooseOverload(lua_State* L, const Binding& binding) {
    const Candidate* best = nullptr;
    int bestScore = -1;
    for (const Candidate& overload : binding.overloads) {
        if (const int score = Score(L, binding, overload); score > bestScore) {
            best = &overload;
            bestScore = score;
        }
    }
    if (!best) {
        binding.Refuse({});
    }
    return *best;
}

}  // namespace

Candidate::Candidate(const Callable& callable, int firstArgument, std::span<const Value> defaults)
    : callable(callable), defaults(defaults), firstArgument(firstArgument) {
    const auto parameters = callable.signature->parameters;
    if (parameters.size() > kMaxParameters) {
        throw Error("A function that scripts call has at most {} parameters.", kMaxParameters);
    }
    const bool hasVarargs = !parameters.empty() && IsVarargs(parameters.back());
    most = hasVarargs ? INT_MAX : static_cast<int>(parameters.size());
    fewest = static_cast<int>(parameters.size() - std::max<size_t>(defaults.size(), hasVarargs));
    hasOutputs = std::any_of(parameters.begin(), parameters.end(), IsOutput);
}

std::string Binding::QualifiedName() const {
    return owner ? fmt::format("{}.{}", owner->FullName(), name) : std::string(name);
}

const std::string& Binding::Key() const {
    if (m_key.empty()) {
        m_key = member->type ? QualifiedName() : fmt::format("{}:{}", owner->FullName(), name);
    }
    return m_key;
}

[[gnu::noinline]] void Binding::Refuse(std::string_view reason) const {
    const bool isVariable = member && member->type;
    const char* what = isVariable      ? "invalid access to: "
                       : name == "New" ? "invalid arguments to ctor method: "
                                       : "invalid arguments to method: ";
    throw LuaError(what + QualifiedName() + (reason.empty() ? "" : fmt::format(" ({})", reason)));
}

void* Binding::Self(lua_State* L) const {
    void* self = InstanceAt(L, 1, *owner);
    if (!self) [[unlikely]] {
        Refuse("self: " + DescribeMismatch(L, 1, owner->GetType()));
    }
    return self;
}

int Invoke(lua_State* L, const Binding& binding, const Candidate& overload, void* self) {
    return Invocation(L, binding, overload).Run(self);
}

[[gnu::flatten]] int InvokeBest(lua_State* L, const Binding& binding) {
    const Candidate& overload = binding.overloads.size() == 1 ? binding.overloads.front() : ChooseOverload(L, binding);
    return Invoke(L, binding, overload, overload.HasSelf() ? binding.Self(L) : nullptr);
}

}  // namespace engine::script
