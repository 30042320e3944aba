#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace engine::script {

/// Whether the bytes begin as compiled Lua does. Source text cannot begin so.
bool IsBytecode(std::string_view bytes);

/// The same compiled chunk with the hash parts of its constant tables in a fixed order. The compiler writes them in
/// the order of its own hash table, whose seed differs from state to state, and a table is built alike from either.
std::string CanonicalBytecode(std::string_view bytecode);

/// The chunk on top of the stack, compiled, in the canonical layout, so that the same source always gives the same
/// bytes.
std::string DumpCanonical(lua_State* L);

/// A compiled chunk under another name, which its functions report in errors and debug information, as pieces that
/// are read one after the other, so that the chunk itself is not copied. The views point into the chunk.
struct RenamedBytecode {
    std::string_view head;
    std::string name;  ///< With its length before it; empty for a chunk compiled without names.
    std::string_view body;
};

RenamedBytecode RenameBytecode(std::string_view bytecode, std::string_view chunkName);

}  // namespace engine::script
