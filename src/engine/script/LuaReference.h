#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/Value.h"

namespace engine {

class LuaState;

namespace script {

struct Hold;
class Vm;

/// Tells apart the types of kind `TypeKind::Script`.
enum Tag : uint8_t { kValueTag = 1, kFunctionTag, kTableTag, kVarargsTag, kCustomTag };

}  // namespace script

/// A C++ value on its way to Lua: anything that can be described, a text, or `nullptr`. It only points at the value.
struct LuaArgument {
    LuaArgument(std::nullptr_t) {}
    LuaArgument(std::string_view text) : address(text.data() ? text.data() : ""), textLength(text.size()) {}
    LuaArgument(const char* text) : LuaArgument(std::string_view(text)) {}
    LuaArgument(const Type& type, const void* value) : type(&type), address(value) {}

    template <class T>
        requires(!std::is_convertible_v<const T&, const char*>)
    LuaArgument(const T& value) : type(&TypeOf<T>()), address(std::addressof(value)) {}

    const Type* type = nullptr;  ///< Null for a text, and for nil, which has no address either.
    const void* address = nullptr;
    size_t textLength = 0;
};

/// Keeps a Lua value from being collected. All references to one function or table share one counted handle, and are
/// equal. A reference tests false when it is empty, once its handle has been given back, and once its state has closed.
///
/// Each time a value comes from Lua, it counts as one more holder of the handle; copies of a reference are the same
/// holder. A holder lets go when its last copy goes away, so clearing a field (`m_callback = {}`) is all that most code
/// needs. Main thread only.
class LuaReference {
public:
    LuaReference() = default;
    LuaReference(std::nullptr_t) {}

    explicit operator bool() const;
    /// Stays the same after the handle has gone, so a reference is a good map key.
    bool operator==(const LuaReference& other) const { return Identity() == other.Identity(); }
    const void* Identity() const;

    /// Lets go now, on behalf of all copies, and empties this one. A holder lets go only once.
    void Dispose();
    bool IsSameHolder(const LuaReference& other) const { return m_hold == other.m_hold; }

    /// Null unless the reference tests true.
    std::shared_ptr<LuaState> State() const;

protected:
    friend class script::Vm;

    std::shared_ptr<script::Hold> m_hold;
};

}  // namespace engine

template <std::derived_from<engine::LuaReference> Reference>
struct std::hash<Reference> {
    size_t operator()(const Reference& reference) const { return reinterpret_cast<size_t>(reference.Identity()); }
};
