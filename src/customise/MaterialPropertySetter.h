#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
class Texture;
}  // namespace engine

namespace TA {

/// A snapshot of chosen shader properties: it copies them out of a renderer's property block, tells whether any
/// changed since the last copy, and writes them into a material. Main thread only.
class MaterialPropertySetter {
    BRASK_CLASS(MaterialPropertySetter)

public:
    enum class eType { Texture, Float, Vector, Color };

    /// One property's name, kind and last value; only the slot of its kind is used.
    class Info {
        BRASK_CLASS(Info)

    public:
        Info() = default;
        Info(std::string name, eType type) : name(std::move(name)), type(type) {}

        /// Each stores the value and tells whether it differs from the one held before.
        bool UpdateValue(float value);
        bool UpdateValue(const engine::Color& value);
        bool UpdateValue(engine::Handle<engine::Texture> value);
        bool UpdateValue(const engine::Vector4& value);

        std::string ToString() const;
        std::string DoToString() const;
        bool operator==(const Info& other) const;
        size_t Hash() const { return std::hash<std::string>()(name); }

        std::string name;
        eType type = eType::Texture;
        engine::Handle<engine::Texture> textureVal;
        float floatVal = 0;
        engine::Vector4 vector4Val;
        engine::Color colorVal{0, 0, 0, 0};
    };

    using PropertyKinds = engine::OrderedMap<std::string, eType>;

    /// Replaces the entries of the names given, and keeps the others.
    void Init(const PropertyKinds& properties);
    void AddProp(const std::string& key, eType type);
    void RemoveProp(const std::string& key);
    /// True when at least one value differs from the one held before; every entry is read.
    bool CopyPropFromBlock(const engine::MaterialPropertyBlock& block);
    void CopyPropToMat(engine::Material& material) const;

    engine::OrderedMap<std::string, Info> name2Info;
};

}  // namespace TA
