/*
 * Packs up to three extracted lights and the ambient colour into three to five vectors and hands
 * them to a material property block. Encode settles the mode, makes the array length and the
 * encoder agree with it, and lets the encoder fill the array; WriteToMaterialBlock later sends
 * that array out through the same encoder. The encoders index the array without checking its size,
 * so LengthOf and the choice in mImple must change together.
 */
#include "render/lighting/probe/EncodeExtractLightInfo.h"

#include "engine/graphics/MaterialPropertyBlock.h"

#include <array>

using namespace engine;

namespace {

float Luminance(const Vector3& c) {
    return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}

void WriteAll(std::span<const ShaderName> names, const std::vector<Vector4>& packed, MaterialPropertyBlock& block) {
    // The shorter of the two lists ends the loop, so a vector without a name is not written.
    for (size_t i = 0; i < packed.size() && i < names.size(); ++i) {
        block.SetVector(names[i], packed[i]);
    }
}

const std::array<ShaderName, 5>& SlotNames() {
    // Built on the first call and shared by the Compact and Fast encoders.
    static const std::array<ShaderName, 5> names = {"_Slot1", "_Slot2", "_Slot3", "_Slot4", "_Slot5"};
    return names;
}

}  // namespace

void EncodeExtractLightInfoImple_Compact::EncodeLightInfo(const ExtractLightInfo& info, std::vector<Vector4>& packed) {
    const auto& [l0, l1, l2] = info.light;
    const Vector3& a = info.ambient;
    // The third light loses its hue: its luminance scales its direction. A colour of (1, 0.5, 0)
    // gives 0.299 + 0.2935 = 0.5925 as the factor.
    const Vector3 grey = l2.direction * Luminance(l2.color);
    // Two angles per direction instead of three components let both directions share packed[3].
    const Vector2 angles0 = ZeravSHL2Utils::XYZToThetaPhi(l0.direction);
    const Vector2 angles1 = ZeravSHL2Utils::XYZToThetaPhi(l1.direction);
    packed[0] = {l0.color.x, l0.color.y, l0.color.z, a.x};
    packed[1] = {l1.color.x, l1.color.y, l1.color.z, a.y};
    packed[2] = {grey.x, grey.y, grey.z, a.z};
    packed[3] = {angles0.x, angles0.y, angles1.x, angles1.y};
}

void EncodeExtractLightInfoImple_Compact::WriteDataToMaterialBlock(const std::vector<Vector4>& packed,
                                                                   MaterialPropertyBlock& block) {
    WriteAll(std::span(SlotNames()).first(4), packed, block);
}

void EncodeExtractLightInfoImple_Fast::EncodeLightInfo(const ExtractLightInfo& info, std::vector<Vector4>& packed) {
    const auto& [l0, l1, l2] = info.light;
    const Vector3& a = info.ambient;
    const float greyness = Luminance(l2.color);
    const Vector3 grey = l2.direction * greyness;
    packed[0] = {l0.color.x, l0.color.y, l0.color.z, a.x};
    packed[1] = {l1.color.x, l1.color.y, l1.color.z, a.y};
    packed[2] = {l0.direction.x, l0.direction.y, l0.direction.z, a.z};
    packed[3] = {l1.direction.x, l1.direction.y, l1.direction.z, 1};
    // The luminance is also stored by itself in w; for a unit direction it equals the length of
    // xyz.
    packed[4] = {grey.x, grey.y, grey.z, greyness};
}

void EncodeExtractLightInfoImple_Fast::WriteDataToMaterialBlock(const std::vector<Vector4>& packed,
                                                                MaterialPropertyBlock& block) {
    WriteAll(SlotNames(), packed, block);
}

void EncodeExtractLightInfoImple_Simple::EncodeLightInfo(const ExtractLightInfo& info, std::vector<Vector4>& packed) {
    const auto& l0 = info.light[0];
    packed[0] = {l0.color.x, l0.color.y, l0.color.z, 1};
    packed[1] = {l0.direction.x, l0.direction.y, l0.direction.z, 1};
    packed[2] = {info.ambient.x, info.ambient.y, info.ambient.z, 1};
}

void EncodeExtractLightInfoImple_Simple::WriteDataToMaterialBlock(const std::vector<Vector4>& packed,
                                                                  MaterialPropertyBlock& block) {
    static const std::array<ShaderName, 3> names = {"_ZeravSH_H", "_ZeravSH_D", "_ZeravSH_A"};
    WriteAll(names, packed, block);
}

EncodeExtractLightInfo::EncodeExtractLightInfo(EncodeMode mode) : mEncodeMode(mode), mEncodeLightInfo(LengthOf(mode)) {}

size_t EncodeExtractLightInfo::LengthOf(EncodeMode mode) {
    switch (mode) {
        case EncodeMode::Compact:
            return 4;
        case EncodeMode::Fast:
            return 5;
        // Simple and any unlisted value take three vectors, matching the default branch in mImple.
        default:
            return 3;
    }
}

IEncodeExtractLightInfoImple& EncodeExtractLightInfo::mImple() {
    if (!_Implement) {
        switch (mEncodeMode) {
            case EncodeMode::Fast:
                _Implement = std::make_unique<EncodeExtractLightInfoImple_Fast>();
                break;
            case EncodeMode::Compact:
                _Implement = std::make_unique<EncodeExtractLightInfoImple_Compact>();
                break;
            default:
                _Implement = std::make_unique<EncodeExtractLightInfoImple_Simple>();
                break;
        }
    }
    return *_Implement;
}

EncodeExtractLightInfo& EncodeExtractLightInfo::Encode(EncodeExtractLightInfo& packed, const ExtractLightInfo& info,
                                                       EncodeMode mode) {
    // With an unchanged mode, array and encoder are reused. Otherwise the old encoder must go too:
    // a Fast encoder left on a Compact array would write packed[4] into an array of four. The new
    // mode is stored first because mImple reads it when it makes the replacement.
    if (mode != packed.mEncodeMode) {
        packed.mEncodeMode = mode;
        SwapBuffer(packed, mode);
        packed._Implement.reset();
    }
    packed.mImple().EncodeLightInfo(info, packed.mEncodeLightInfo);
    return packed;
}

// Replaces only the array; the stored mode and the encoder are left to Encode.
void EncodeExtractLightInfo::SwapBuffer(EncodeExtractLightInfo& packed, EncodeMode mode) {
    packed.mEncodeLightInfo.assign(LengthOf(mode), Vector4());
}

void EncodeExtractLightInfo::WriteToMaterialBlock(MaterialPropertyBlock& block) {
    mImple().WriteDataToMaterialBlock(mEncodeLightInfo, block);
}
