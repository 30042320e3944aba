#include "lua/LuaProperty.h"

namespace BraskClient {

using engine::ClassBuilder;
using engine::Saved;

void LuaPropertyBase::Describe(ClassBuilder<LuaPropertyBase>& type) {
    type.Field("PropertyName", &LuaPropertyBase::PropertyName, Saved);
}

void LuaUObjectProperty::Describe(ClassBuilder<LuaUObjectProperty>& type) {
    type.Field("Value", &LuaUObjectProperty::Value, Saved);
}

void LuaFlotProperty::Describe(ClassBuilder<LuaFlotProperty>& type) {
    type.Field("Value", &LuaFlotProperty::Value, Saved);
}

void LuaStringProperty::Describe(ClassBuilder<LuaStringProperty>& type) {
    type.Field("Value", &LuaStringProperty::Value, Saved);
}

void LuaVector3Property::Describe(ClassBuilder<LuaVector3Property>& type) {
    type.Field("Value", &LuaVector3Property::Value, Saved);
}

void LuaColorProperty::Describe(ClassBuilder<LuaColorProperty>& type) {
    type.Field("Value", &LuaColorProperty::Value, Saved);
}

}  // namespace BraskClient
