#pragma once

#include <string>

namespace engine {

/// The caller's stack, a frame a line, without its `skip` innermost frames. A frame reads "program(+0x1a2b)", which
/// `llvm-symbolizer --obj=program 0x1a2b` turns into a function and a line.
std::string CurrentStackTrace(int skip = 0);

}  // namespace engine
