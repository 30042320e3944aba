#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/script/LuaReference.h"

namespace BraskClient {

/// A message body from Lua. As a parameter of a bound function it takes a string, or nil, for which it tests false.
class LuaStringBuffer {
public:
    static constexpr uint8_t kScriptTag = engine::script::kCustomTag;

    LuaStringBuffer() = default;
    LuaStringBuffer(const void* source, size_t len) : m_buffer(std::in_place, static_cast<const char*>(source), len) {}
    explicit LuaStringBuffer(std::string buf) : m_buffer(std::move(buf)) {}

    void SetStringBuffer(std::string buf) { m_buffer = std::move(buf); }

    explicit operator bool() const { return m_buffer.has_value(); }

    std::optional<std::string> m_buffer;
};

}  // namespace BraskClient
