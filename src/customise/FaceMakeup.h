#pragma once

#include <string>

#include "customise/MaterialPropertySetter.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace CharacterCustomize {

/// The 22 shader properties that make up a face's makeup, as they lie in its face renderer's property block, with their
/// kinds: the snapshot that the texture bake starts from.
const TA::MaterialPropertySetter::PropertyKinds& MakeupProperties();

/// A face's makeup read back from its face renderer's property block, where the editor and the scripts write it. The
/// textures are not owned.
class FaceMakeup {
    BRASK_CLASS(FaceMakeup)

public:
    FaceMakeup() = default;

    /// Fills every field from the renderer's property block as it is now.
    void SetData(engine::SkinnedMeshRenderer& renderer);
    /// One line that describes the whole makeup.
    std::string ToString() const;

    engine::Handle<engine::Texture> appliqueTexture;
    engine::Handle<engine::Texture> eyelinerTexture;
    engine::Handle<engine::Texture> eyeshadowTexture;
    engine::Handle<engine::Texture> blushTexture;
    engine::Handle<engine::Texture> beardTexture;
    engine::Handle<engine::Texture> lipTexture;
    engine::Color Applique_Color{0, 0, 0, 0};
    engine::Color Eyeliner_Color{0, 0, 0, 0};
    engine::Color Eyeshadow_Color{0, 0, 0, 0};
    engine::Color Blush_Color{0, 0, 0, 0};
    engine::Color BeardColor{0, 0, 0, 0};
    engine::Color lipStyle_Color{0, 0, 0, 0};
    engine::Color SkinColor{0, 0, 0, 0};
    float AppliqueDensity = 0;
    float EyelinerDensity = 0;
    float EyeshadowDensity = 0;
    float BlushDensity = 0;
    float BeardDensity = 0;
    float lipStyleDensity = 0;
    float SkinColorScale = 0;
    float Applique_Rotate = 0;
    float AppliqueX = 0;
    float AppliqueY = 0;
    float AppliqueScale = 0;
    engine::Vector4 _appliqueTexST;  ///< Size in x, place of the centre in z and w.

private:
    engine::MaterialPropertyBlock _block;
};

/// The face editor's makeup catalogue: categories, their items, display names and the panel each item uses.
class MakeupData {
    BRASK_CLASS(MakeupData)

public:
    static const std::vector<std::string> makeupFields;
    static const engine::OrderedMap<std::string, std::string> makeupFieldsESToCH;
    static const std::vector<std::string> eyeMakeupItems;
    static const std::vector<std::string> faceMakeupItems;
    static const std::vector<std::string> lipMakeupItems;
    static const std::vector<std::vector<std::string>> makeupData;
    static const engine::OrderedMap<std::string, std::string> makeupItemsESToCH;
    /// By item: the value of `AssetsManager::MakeupAssetsType`.
    static const engine::OrderedMap<std::string, int> makeupAssetType;
};

}  // namespace CharacterCustomize
