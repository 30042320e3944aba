#pragma once

#include "engine/base/Error.h"

namespace engine {

/// An error raised by a script, with its traceback, or a Lua value that does not fit where it is used.
class LuaError : public Error {
public:
    using Error::Error;
};

}  // namespace engine
