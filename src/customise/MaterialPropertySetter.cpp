/*
 * Keeps a table of named shader properties, fills it from a property block and writes it out to a
 * material. `AddProp` decides the kind of each entry, and that kind selects both the getter or
 * setter called and the value slot used. `CopyPropFromBlock` should come before `CopyPropToMat`,
 * which otherwise writes the defaults. The result of the first tells a caller whether the second
 * has anything new to write.
 */
#include "customise/MaterialPropertySetter.h"

#include "engine/base/Format.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Texture.h"

namespace TA {

using namespace engine;

namespace {

// As the scripts' text forms of colours and vectors.
std::string TextOf(const Color& color) {
    return Format("RGBA({0}, {1}, {2}, {3})", color.r, color.g, color.b, color.a);
}

std::string TextOf(const Vector4& vector) {
    return Format("({0}, {1}, {2}, {3})", vector.x, vector.y, vector.z, vector.w);
}

}  // namespace

bool MaterialPropertySetter::Info::UpdateValue(float value) {
    // Compared before the slot is overwritten. A NaN differs even from itself, so it counts as a
    // change on every copy.
    const bool changed = floatVal != value;
    floatVal = value;
    return changed;
}

bool MaterialPropertySetter::Info::UpdateValue(const Color& value) {
    const bool changed = colorVal != value;
    colorVal = value;
    return changed;
}

bool MaterialPropertySetter::Info::UpdateValue(Handle<Texture> value) {
    // Compares the handles and not the pixels: new content drawn into the same texture is no
    // change.
    const bool changed = textureVal != value;
    textureVal = value;
    return changed;
}

bool MaterialPropertySetter::Info::UpdateValue(const Vector4& value) {
    const bool changed = vector4Val != value;
    vector4Val = value;
    return changed;
}

std::string MaterialPropertySetter::Info::ToString() const {
    return name + "=" + DoToString();
}

std::string MaterialPropertySetter::Info::DoToString() const {
    switch (type) {
        case eType::Texture:
            return textureVal ? textureVal->Name() : "null";
        case eType::Float:
            return Format("{0}", floatVal);
        case eType::Vector:
            return TextOf(vector4Val);
        case eType::Color:
            return TextOf(colorVal);
    }
    // Reached only when `type` holds none of the four kinds.
    return "";
}

// Slots of the other kinds are ignored, so leftovers in them cannot make two entries differ. Equal
// entries have equal names, which keeps this in step with `Hash`, built from the name alone.
bool MaterialPropertySetter::Info::operator==(const Info& other) const {
    if (type != other.type || name != other.name) {
        return false;
    }
    switch (type) {
        case eType::Texture:
            return textureVal == other.textureVal;
        case eType::Float:
            return floatVal == other.floatVal;
        case eType::Vector:
            return vector4Val == other.vector4Val;
        case eType::Color:
            return colorVal == other.colorVal;
    }
    return false;
}

void MaterialPropertySetter::Init(const PropertyKinds& properties) {
    for (const auto& [name, type] : properties) {
        AddProp(name, type);
    }
}

void MaterialPropertySetter::AddProp(const std::string& key, eType type) {
    // An existing entry loses its value and starts from the defaults again. A float then reads as
    // changed at the next copy if the block holds 0.5, but not if it holds 0.
    name2Info.insert_or_assign(key, Info(key, type));
}

void MaterialPropertySetter::RemoveProp(const std::string& key) {
    name2Info.erase(key);
}

bool MaterialPropertySetter::CopyPropFromBlock(const MaterialPropertyBlock& block) {
    bool changed = false;
    for (auto& [name, info] : name2Info) {
        switch (info.type) {
            case eType::Texture:
                // `|=` evaluates its right side even when `changed` is already true, so later
                // entries are still stored; a short-circuiting `||` would skip them.
                changed |= info.UpdateValue(block.GetTexture(name));
                break;
            case eType::Float:
                changed |= info.UpdateValue(block.GetFloat(name));
                break;
            case eType::Vector:
                changed |= info.UpdateValue(block.GetVector(name));
                break;
            case eType::Color:
                changed |= info.UpdateValue(block.GetColor(name));
                break;
        }
    }
    return changed;
}

void MaterialPropertySetter::CopyPropToMat(Material& material) const {
    for (const auto& [name, info] : name2Info) {
        switch (info.type) {
            case eType::Texture:
                material.SetTexture(name, info.textureVal);
                break;
            case eType::Float:
                material.SetFloat(name, info.floatVal);
                break;
            case eType::Vector:
                material.SetVector(name, info.vector4Val);
                break;
            case eType::Color:
                material.SetColor(name, info.colorVal);
                break;
        }
    }
}

void MaterialPropertySetter::Info::Describe(ClassBuilder<Info>&) {}

void MaterialPropertySetter::Describe(ClassBuilder<MaterialPropertySetter>&) {
    // A further kind also needs a case in the four switches above; without one, the copies would
    // pass over its entries silently.
    BRASK_ENUM(eType, Texture, Float, Vector, Color);
}

}  // namespace TA
