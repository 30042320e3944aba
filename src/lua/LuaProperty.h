#pragma once

#include <string>

#include "engine/object/Object.h"

namespace BraskClient {

/// A value that a designer sets on a `LuaBehaviour`, and that becomes a field of its Lua instance.
struct LuaPropertyBase {
    BRASK_RECORD(LuaPropertyBase)

    std::string PropertyName;
};

struct LuaUObjectProperty : LuaPropertyBase {
    BRASK_RECORD(LuaUObjectProperty, LuaPropertyBase)

    engine::Handle<engine::Object> Value;
};

struct LuaFlotProperty : LuaPropertyBase {
    BRASK_RECORD(LuaFlotProperty, LuaPropertyBase)

    float Value = 0;
};

struct LuaStringProperty : LuaPropertyBase {
    BRASK_RECORD(LuaStringProperty, LuaPropertyBase)

    std::string Value;
};

struct LuaVector3Property : LuaPropertyBase {
    BRASK_RECORD(LuaVector3Property, LuaPropertyBase)

    engine::Vector3 Value;
};

struct LuaColorProperty : LuaPropertyBase {
    BRASK_RECORD(LuaColorProperty, LuaPropertyBase)

    engine::Color Value;
};

}  // namespace BraskClient
