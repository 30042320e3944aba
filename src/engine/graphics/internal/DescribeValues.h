#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/ClassBuilder.h"

#include <string_view>
#include <vector>

namespace engine {

/// Gives scripts the setters and getters that materials and property blocks share. `Key` is how scripts name the
/// property: each class is described once for a text and once for an id.
template <class Key, class T>
void DescribeValues(ClassBuilder<T>& type) {
    // clang-format off
    type.Extension("SetFloat", +[](T& self, Key name, float value) { self.SetFloat(name, value); }, Scripted)
        .Extension("SetInt", +[](T& self, Key name, int value) { self.SetInt(name, value); }, Scripted)
        .Extension("SetVector", +[](T& self, Key name, Vector4 value) { self.SetVector(name, value); }, Scripted)
        .Extension("SetColor", +[](T& self, Key name, Color value) { self.SetColor(name, value); }, Scripted)
        .Extension("SetMatrix", +[](T& self, Key name, Matrix4x4 value) { self.SetMatrix(name, value); }, Scripted)
        .Extension("SetTexture",
                   +[](T& self, Key name, Handle<Texture> value) { self.SetTexture(name, value); }, Scripted)
        .Extension("SetFloatArray",
                   +[](T& self, Key name, const std::vector<float>& all) { self.SetFloatArray(name, all); }, Scripted)
        .Extension("SetVectorArray",
                   +[](T& self, Key name, const std::vector<Vector4>& all) { self.SetVectorArray(name, all); }, Scripted)
        .Extension("GetFloat", +[](T& self, Key name) { return self.GetFloat(name); }, Scripted)
        .Extension("GetInt", +[](T& self, Key name) { return self.GetInt(name); }, Scripted)
        .Extension("GetVector", +[](T& self, Key name) { return self.GetVector(name); }, Scripted)
        .Extension("GetColor", +[](T& self, Key name) { return self.GetColor(name); }, Scripted)
        .Extension("GetMatrix", +[](T& self, Key name) { return self.GetMatrix(name); }, Scripted)
        .Extension("GetTexture", +[](T& self, Key name) { return self.GetTexture(name); }, Scripted);
    // clang-format on
}

}  // namespace engine
