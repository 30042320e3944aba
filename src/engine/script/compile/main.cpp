// Compiles a Lua script for the build, under the chunk name that its loader gives it, with its names and lines, in
// the canonical layout, so that the same source always gives the same bytes.
//
//   brask-compile-lua SOURCE NAME OUTPUT

#include <lua.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/base/Error.h"
#include "engine/script/internal/Bytecode.h"

namespace {

std::string Compile(const std::string& code, const std::string& name) {
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), &lua_close);
    lua_State* L = state.get();
    if (!L) {
        throw engine::Error("There is not enough memory for a Lua state.");
    }
    if (luaL_loadbufferx(L, code.data(), code.size(), ("@" + name).c_str(), "t") != LUA_OK) {
        throw engine::Error("{}", lua_tostring(L, -1));
    }
    return engine::script::DumpCanonical(L);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: brask-compile-lua SOURCE NAME OUTPUT\n");
        return 2;
    }
    try {
        std::ifstream source(argv[1], std::ios::binary);
        if (!source) {
            throw engine::Error("{} cannot be read.", argv[1]);
        }
        const std::string code{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
        const std::string bytecode = Compile(code, argv[2]);
        std::ofstream output(argv[3], std::ios::binary | std::ios::trunc);
        output.write(bytecode.data(), static_cast<std::streamsize>(bytecode.size()));
        if (!output.flush()) {
            throw engine::Error("{} cannot be written.", argv[3]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brask-compile-lua: %s\n", error.what());
        return 1;
    }
    return 0;
}
