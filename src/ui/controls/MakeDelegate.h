#pragma once

#include "engine/object/Delegate.h"

namespace BraskEngine {

/// Described under the name of a callback type, this lets scripts make one from a function:
/// `LuaButton.VoidDelegate(f)`.
template <class Callback>
Callback MakeDelegate(Callback function) {
    return function;
}

}  // namespace BraskEngine
