#pragma once

#include "engine/math/Vector4.h"
#include "render/lighting/probe/LightExtractor.h"

#include <memory>
#include <vector>

namespace engine {
class MaterialPropertyBlock;
}

/// Fills and writes one packing of extracted lights.
class IEncodeExtractLightInfoImple {
public:
    virtual ~IEncodeExtractLightInfoImple() = default;
    virtual void EncodeLightInfo(const ExtractLightInfo& info, std::vector<engine::Vector4>& packed) = 0;
    virtual void WriteDataToMaterialBlock(const std::vector<engine::Vector4>& packed,
                                          engine::MaterialPropertyBlock& block) = 0;
};

/// Three lights in "_Slot1" to "_Slot4", the first two directions as spherical angles, the third a grey light.
class EncodeExtractLightInfoImple_Compact : public IEncodeExtractLightInfoImple {
public:
    void EncodeLightInfo(const ExtractLightInfo& info, std::vector<engine::Vector4>& packed) override;
    void WriteDataToMaterialBlock(const std::vector<engine::Vector4>& packed,
                                  engine::MaterialPropertyBlock& block) override;
};

/// Three lights in "_Slot1" to "_Slot5", the third a grey light.
class EncodeExtractLightInfoImple_Fast : public IEncodeExtractLightInfoImple {
public:
    void EncodeLightInfo(const ExtractLightInfo& info, std::vector<engine::Vector4>& packed) override;
    void WriteDataToMaterialBlock(const std::vector<engine::Vector4>& packed,
                                  engine::MaterialPropertyBlock& block) override;
};

/// The strongest light and the ambient colour in "_ZeravSH_H", "_ZeravSH_D" and "_ZeravSH_A".
class EncodeExtractLightInfoImple_Simple : public IEncodeExtractLightInfoImple {
public:
    void EncodeLightInfo(const ExtractLightInfo& info, std::vector<engine::Vector4>& packed) override;
    void WriteDataToMaterialBlock(const std::vector<engine::Vector4>& packed,
                                  engine::MaterialPropertyBlock& block) override;
};

/// An extraction result packed into the few shader vectors of one mode. Its array is overwritten by every pack; a
/// change of mode replaces array and encoder together.
class EncodeExtractLightInfo {
public:
    enum class EncodeMode { Compact = 0, Fast = 1, Simple = 2 };

    explicit EncodeExtractLightInfo(EncodeMode mode);

    static EncodeExtractLightInfo& Encode(EncodeExtractLightInfo& packed, const ExtractLightInfo& info,
                                          EncodeMode mode);
    static void SwapBuffer(EncodeExtractLightInfo& packed, EncodeMode mode);
    void WriteToMaterialBlock(engine::MaterialPropertyBlock& block);

    /// The encoder of the mode, made on first use.
    IEncodeExtractLightInfoImple& mImple();
    EncodeMode GetEncodeMode() const { return mEncodeMode; }
    const std::vector<engine::Vector4>& GetEncodeLightInfo() const { return mEncodeLightInfo; }

    static size_t LengthOf(EncodeMode mode);

private:
    EncodeMode mEncodeMode;
    std::vector<engine::Vector4> mEncodeLightInfo;
    std::unique_ptr<IEncodeExtractLightInfoImple> _Implement;
};
